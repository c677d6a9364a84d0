#pragma once

#include <functional>
#include <memory>

#include <QMovie>
#include <QWidget>

#include "viewer/slideshow/screen_saver_inhibitor.h"
#include "viewer/slideshow/show_sequence.h"

class QLabel;
class QToolButton;

namespace lumipane {

class Prompts;
class Options;
class ShowPrefs;

// The full-screen slide-show player: black, frameless, above other windows while visible. It
// draws the scene of its show sequence and passes keys, clicks and buttons on to it.
class PlayerWindow : public QWidget
{
    Q_OBJECT
public:
    PlayerWindow(
        ShowPrefs &prefs, const Options &options, Prompts &prompts, QWidget *parent = nullptr);
    ~PlayerWindow() override;

    // Each shows the player with its first entry and returns; errors reading the show file or
    // the first picture are raised (the player stays open, Esc closes it).
    void playShowFile(const QString &path);
    void playDirectory(const QString &directory);
    void showSinglePicture(const QString &path);
    void showSinglePicture(const QStringList &paths, int index);

    // The screen the player covers; the primary screen unless a test sets another.
    void setScreenSize(std::function<QSize()> screenSize);
    ShowSequence &sequence() { return m_sequence; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void render();
    // Plays the entry's frames when it is an animated picture, from its first frame, as the
    // show's timer starts.
    void animate(const PlayerScene &scene);
    void showFrame();
    void setStopButtonColor(const QColor &color);

    Prompts &m_prompts;
    ShowSequence m_sequence;
    QWidget *m_picture;
    QLabel *m_fileNameCaption;
    QLabel *m_totalFilesCaption;
    QLabel *m_currentFileCaption;
    QLabel *m_fileNameValue;
    QLabel *m_totalFilesValue;
    QLabel *m_currentFileValue;
    // Transparent, over the whole screen: the mouse presses on the show land here.
    QLabel *m_hotArea;
    QToolButton *m_previousButton;
    QToolButton *m_nextButton;
    QToolButton *m_stopButton;
    // The screen stays on while the player is up, however the show ends.
    std::unique_ptr<QMovie> m_movie;
    // The still picture the movie plays over.
    qint64 m_animatedPicture = 0;
    ScreenSaverInhibitor m_screenSaver { QStringLiteral("Playing a slide show") };
};

} // namespace lumipane
