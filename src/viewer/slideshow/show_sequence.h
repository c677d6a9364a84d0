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
class Options;
class ShowPrefs;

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
std::optional<int> showTimerInterval(std::int32_t seconds);

// The running slide show: its entries, the current index, the timer and the advance modes.
// The full-screen player window shows its scene and passes user events on.
class ShowSequence : public QObject
{
    Q_OBJECT
public:
    ShowSequence(
        ShowPrefs &prefs, const Options &options, Prompts &prompts, QObject *parent = nullptr);

    // The screen size W x H the player lays itself out on; tests set their own.
    void setScreenSize(std::function<QSize()> screenSize) { m_screenSize = std::move(screenSize); }
    QSize screenSize() const { return m_screenSize(); }
    void setControlSizes(const PlayerControlSizes &sizes) { m_sizes = sizes; }

    // Entry points. Each shows the player and its first entry; an error reading the show file
    // or the first picture is raised to the caller with the player left open.
    void playShowFile(const QString &path);
    void playDirectory(const QString &directory);
    void showSinglePicture(const QString &path);
    // One picture of a list full screen, as a viewer shows it: the stepping keys move through
    // the list, Esc and F11 leave.
    void showSinglePicture(const QStringList &paths, int index);

    // User and timer events. A picture that cannot be shown is reported in a message box and
    // the show goes on from its entry.
    void keyDown(int key);
    void mouseDown(Qt::MouseButton button);
    void nextEntry();
    void previousEntry();
    void advanceOnTimer();
    void toggleTimer();
    void stopShow();
    // The screen or the control sizes changed: place everything again.
    void layOut();

    const QStringList &entries() const { return m_entries; }
    const QString &showDirectory() const { return m_showDirectory; }
    int currentIndex() const { return m_currentIndex; }
    // The file of the entry on screen; empty before a show.
    QString currentEntryPath() const;
    bool singlePicture() const { return m_singlePicture; }
    bool timerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }
    const PlayerScene &scene() const { return m_scene; }
    // Blocks until the entry after the current one is decoded.
    void waitForPreparedEntry() { m_pictures.waitForDone(); }

signals:
    // The scene changed; the window draws it again.
    void changed();
    // Full-screen viewing of one picture or a list ended on the picture at path.
    void singlePictureLeft(const QString &path);

private:
    template <typename Body> void report(Body &&body);
    void step(int delta);
    void browseKey(int key);
    void browseTo(int index);
    void showWindow();
    // Places the statistics for the values they show now.
    void placeStatsBlock();
    void resetPlayer();
    void displayEntry(int n);
    void startShowTimer();
    void addIfIncluded(const QString &name);
    bool timed() const;
    QString entryPath(int n) const;
    void prepareAround(int n);

    ShowPrefs &m_prefs;
    const Options &m_options;
    Prompts &m_prompts;
    std::function<QSize()> m_screenSize;
    PlayerControlSizes m_sizes;
    PicturePreparer m_pictures;
    QTimer m_timer;
    std::optional<int> m_interval;
    bool m_reporting = false;
    // Counts the pictures asked for, so that a wait for one learns that a later one was asked.
    quint64 m_pictureRequests = 0;

    QStringList m_entries;
    QString m_showDirectory;
    int m_currentIndex = 0;
    bool m_singlePicture = false;
    PlayerScene m_scene;
};

} // namespace lumipane
