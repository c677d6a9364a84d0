#pragma once

#include <functional>

#include <QImage>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include "viewer/slideshow/picture_preparer.h"
#include "viewer/slideshow/player_layout.h"

namespace lumipane {

class Prompts;
class TOptions;
class TShowPrefRec;

// What the player window shows at a moment; the window only draws it.
struct PlayerScene
{
    bool visible = false;
    QRect hotArea;
    ArrowPlacement arrows;
    bool arrowsVisible = false;
    bool stopVisible = false;
    QString stopCaption = QStringLiteral("&Stop");
    StatsRows stats;
    bool statsVisible = false;
    QString fileName;
    QString totalFiles;
    QString currentFile;
    QImage picture;
    QRect pictureRect;
};

// The interval of a timed show in milliseconds; none for a show that never advances by itself
// (zero or negative seconds). Larger intervals than a timer takes are held at the largest.
std::optional<int> ShowTimerInterval(std::int32_t seconds);

// The running slide show: its entries, the current index, the timer and the advance modes.
// The full-screen player window shows its scene and passes user events on.
class ShowSequence : public QObject
{
    Q_OBJECT
public:
    ShowSequence(TShowPrefRec &prefs, const TOptions &options, Prompts &prompts,
                 QObject *parent = nullptr);

    // The screen size W x H the player lays itself out on; tests set their own.
    void setScreenSize(std::function<QSize()> screenSize) { m_screenSize = std::move(screenSize); }
    QSize screenSize() const { return m_screenSize(); }
    void setControlSizes(const PlayerControlSizes &sizes) { m_sizes = sizes; }

    // Entry points. Each shows the player and its first entry; an error reading the show file
    // or the first picture is raised to the caller with the player left open.
    void PlayShowFile(const QString &path);
    void PlayDirectory(const QString &directory);
    void ShowSinglePicture(const QString &path);

    // User and timer events. A picture that cannot be shown is reported in a message box and
    // the show goes on from its entry.
    void KeyDown(int key);
    void MouseDown(Qt::MouseButton button);
    void NextEntry();
    void PreviousEntry();
    void Timer1Timer();
    void ToggleTimer();
    void StopShow();
    // The screen or the control sizes changed: place everything again.
    void LayOut();

    const QStringList &Entries() const { return m_Entries; }
    const QString &ShowDirectory() const { return m_ShowDirectory; }
    int CurrentIndex() const { return m_CurrentIndex; }
    bool SinglePicture() const { return m_SinglePicture; }
    bool timerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }
    const PlayerScene &scene() const { return m_scene; }
    // Blocks until the entry after the current one is decoded.
    void waitForPreparedEntry() { m_pictures.waitForDone(); }

signals:
    // The scene changed; the window draws it again.
    void changed();

private:
    template<typename Body>
    void report(Body &&body);
    void step(int delta);
    void showWindow();
    void ResetPlayer();
    void DisplayEntry(int n);
    void StartShowTimer();
    void AddIfIncluded(const QString &name);
    bool timed() const;
    QString entryPath(int n) const;
    void prepareAround(int n);

    TShowPrefRec &m_prefs;
    const TOptions &m_options;
    Prompts &m_prompts;
    std::function<QSize()> m_screenSize;
    PlayerControlSizes m_sizes;
    PicturePreparer m_pictures;
    QTimer m_timer;
    std::optional<int> m_interval;
    bool m_reporting = false;

    QStringList m_Entries;
    QString m_ShowDirectory;
    int m_CurrentIndex = 0;
    bool m_SinglePicture = false;
    PlayerScene m_scene;
};

} // namespace lumipane
