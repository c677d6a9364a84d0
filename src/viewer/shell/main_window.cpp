/*
 * Assembles the browser window and handles what concerns it as a whole: start-up, colours, clock,
 * command states, closing and the events of its child controls. The constructor builds the
 * controls first, because the later steps use them, then applies the options, connects the timers
 * and the folder watcher, and last enters a folder and shows a picture. After that, control
 * arrives through the timers, the watcher, the window's own events and eventFilter. Steps expected
 * to fail run under reportErrors, handle or connectReported, so start-up and event handling can go
 * on after an error.
 */
#include "viewer/shell/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWheelEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/errors/prompts.h"
#include "shared/files/directory_listing.h"
#include "shared/text/color_text.h"
#include "shared/widgets/file_system_controls.h"
#include "viewer/printing/about_dialog.h"
#include "viewer/settings/options.h"
#include "viewer/settings/shortcut_menu.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/shell/band_bar.h"
#include "viewer/shell/picture_kinds.h"
#include "viewer/shell/picture_view.h"
#include "viewer/shell/picture_zoom.h"

namespace lumipane {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets other files link to it.
const QString ApplicationTitle = QStringLiteral("Lumipane - v3.2");

namespace {

// Every colour of the application's palette for this widget, each set explicitly, so that none
// comes from the widget's parent.
QPalette applicationColors(const QWidget *widget)
{
    const QPalette base = QApplication::palette(widget);
    // Starts with no role marked as set. Each setBrush marks its role as the widget's own, and Qt
    // inherits only unmarked roles from the parent.
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            own.setBrush(g, r, base.brush(g, r));
        }
    }
    return own;
}

} // namespace

MainWindow::MainWindow(Options &options, Prompts &prompts, ProgramWindows &windows,
    const QString &programFile, const QString &viewedPicture, QWidget *parent)
    : QMainWindow(parent)
    , m_options(options)
    , m_prompts(prompts)
    , m_windows(windows)
    , m_programFile(programFile)
{
    setObjectName(QStringLiteral("mainWindow"));
    buildMenus();
    buildToolBars();
    buildSideBar();
    buildViews();
    buildStatusBar();
    // Comes after the builders because the stored place includes the width of the side bar.
    placeWindow();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bandBar);
    // The stretch of 1 gives the splitter all the spare height, so the bar above it stays at its
    // own.
    layout->addWidget(m_mainSplitter, 1);
    setCentralWidget(central);
    setStatusBar(m_statusBar);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("clockTimer"));
    m_clockTimer->setInterval(1000);
    connectReported(m_prompts, m_clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    m_clockTimer->start();

    setAcceptDrops(true);
    // A first start lists every picture: a folder of photographs looks empty on "&GIFs".
    if (m_options.firstStart())
        m_options.setDefaultTab(pictureKinds().last().defaultTabValue);
    selectDefaultTab();
    applyKindMask();
    applyColors();
    m_options.updateAppPath(m_programFile);
    m_shortcuts = std::make_unique<DirectoryShortcuts>();
    const auto open = [this](QAction *item) { openShortcut(item); };
    m_shortcutItems = new ShortcutMenu(m_shortcutsMenu, m_prompts, open);
    m_openDropDownItems = new ShortcutMenu(m_openDropDown, m_prompts, open);
    // Must come before mirrorShortcuts, which fills both menus from the loaded list.
    m_shortcuts->loadFromFile(shortcutsFilePath);
    mirrorShortcuts();
    m_folderWatcher = new FolderWatcher(m_prompts, this);
    m_tileFollower = new QTimer(this);
    m_tileFollower->setSingleShot(true);
    // With an interval of 0 the timer fires once control is back in the event loop, so tiles
    // change only after the handler that started it has returned. Starting it again before it
    // fires still gives a single call.
    m_tileFollower->setInterval(0);
    connectReported(
        m_prompts, m_tileFollower, &QTimer::timeout, this, &MainWindow::takeUpTileChange);
    connectReported(
        m_prompts, m_folderWatcher, &FolderWatcher::changed, this, &MainWindow::followFolderChange);
    // The watcher must exist by now, as this call sets it on the folder entered.
    const bool inViewedFolder = enterFirstDirectory(viewedPicture);
    setWindowTitle(ApplicationTitle);
    // The window opens with the keys in the folder list, or on the picture it shows.
    m_directoryList->setFocus();
    // An empty name stands for no viewed picture, so one whose folder could not be entered is not
    // tried a second time.
    showFirstPicture(inViewedFolder ? viewedPicture : QString());
    updateCommandStates();
    updateClock();
}

// Defined here because destroying the unique_ptr needs the complete DirectoryShortcuts type, which
// the header only declares.
MainWindow::~MainWindow() = default;

bool MainWindow::enterFirstDirectory(const QString &viewedPicture)
{
    // The lists have read nothing yet: the folder the window opens on is read once, whichever
    // it is.
    const SharedDirectoryRead oneRead;
    // A picture that cannot be viewed is reported, and the window opens as it would without.
    const bool entered = !viewedPicture.isEmpty()
        && reportErrors(m_prompts, [&] { enterFolderOf(viewedPicture); });
    // When the viewed picture's folder fails, the remembered one is still tried, but the result
    // stays false: it tells only whether the viewed picture's folder was entered.
    if (!entered && m_options.rememberLastPath())
        enterRememberedDirectory();
    m_directoryList->ensureListed();
    // The file list and the watcher both take the directory list's folder, so the three agree
    // whichever step above set it.
    m_fileList->setDirectory(m_directoryList->directory());
    m_folderWatcher->watch(m_directoryList->directory());
    return entered;
}

void MainWindow::enterRememberedDirectory()
{
    // A folder that is gone is reported; the rest of this step is skipped.
    const bool entered
        = reportErrors(m_prompts, [this] { m_directoryList->setDirectory(m_options.lastPath()); });
    if (!entered)
        return;
    followDirectoryWithVolume();
    m_fileList->setDirectory(m_options.lastPath());
}

void MainWindow::followDirectoryWithVolume()
{
    m_volumeBox->setDrive(m_directoryList->directory());
}

void MainWindow::updateCommandStates()
{
    // An itemIndex of -1 means no selection; the file commands, full screen and zoom are then
    // disabled in menu and tool bar alike.
    const bool selected = m_fileList->itemIndex() != -1;
    for (QAction *a : { m_deleteAction, m_copyAction, m_moveAction, m_fullScreenAction,
             m_zoomMenu->menuAction() })
        a->setEnabled(selected);
    for (QToolButton *b : { m_deleteFileButton, m_copyFileButton, m_moveFileButton,
             m_fullScreenViewButton, m_zoomButton })
        b->setEnabled(selected);
    // isHidden reports only an explicit hide. isVisible would be false for every child until the
    // window is shown, and the constructor already calls this method.
    m_showToolBarAction->setChecked(!m_bandBar->isHidden());
    m_showSideBarAction->setChecked(!m_sideBar->isHidden());
}

void MainWindow::applyColors()
{
    const QPalette base = QApplication::palette();
    // A colour text that does not convert leaves the control's own colour.
    auto color = [&](const QString &text) -> std::optional<QColor> {
        if (const auto stored = tryStringToColor(text))
            return colorToQColor(*stored, base);
        return std::nullopt;
    };
    auto paint = [](QWidget *w, QPalette::ColorRole role, const std::optional<QColor> &c) {
        if (!c)
            return;
        QPalette p = w->palette();
        // Sets the one role in all colour groups and leaves the other roles of the copied palette
        // as they were.
        p.setColor(role, *c);
        w->setPalette(p);
    };
    const auto dBack = color(m_options.directoryBackColor());
    const auto dText = color(m_options.directoryTextColor());
    for (QWidget *w :
        { static_cast<QWidget *>(m_volumeBox), static_cast<QWidget *>(m_directoryList) }) {
        paint(w, QPalette::Base, dBack);
        paint(w, QPalette::Button, dBack);
        paint(w, QPalette::Text, dText);
        paint(w, QPalette::ButtonText, dText);
    }
    paint(m_fileList, QPalette::Base, color(m_options.fileBackColor()));
    paint(m_fileList, QPalette::Text, color(m_options.fileTextColor()));
    // The colours are those of the lists' items and background; their scroll bars keep the
    // application's.
    for (QAbstractScrollArea *list : { static_cast<QAbstractScrollArea *>(m_volumeBox->view()),
             static_cast<QAbstractScrollArea *>(m_directoryList),
             static_cast<QAbstractScrollArea *>(m_fileList) }) {
        // A scroll bar is a child of its list and would otherwise inherit the colours just painted
        // there.
        for (QScrollBar *bar : { list->horizontalScrollBar(), list->verticalScrollBar() })
            bar->setPalette(applicationColors(bar));
    }
    // The viewport is painted, not the scroll area, since it is the surface seen around the
    // content.
    paint(m_thumbnailArea->viewport(), QPalette::Window, color(m_options.thumbnailAreaColor()));
    paint(m_pictureArea->viewport(), QPalette::Window, color(m_options.pictureAreaColor()));
}

void MainWindow::toggleToolBar()
{
    // The current hidden state is the wanted visible state: a hidden bar gives true and is shown,
    // a shown one gives false and is hidden.
    m_bandBar->setVisible(m_bandBar->isHidden());
    updateCommandStates();
}

void MainWindow::toggleSideBar()
{
    m_sideBar->setVisible(m_sideBar->isHidden());
    updateCommandStates();
}

void MainWindow::showHelp()
{
    m_prompts.information(QStringLiteral("Only God can truly help!"));
}

void MainWindow::showAbout()
{
    m_windows.aboutDialog().exec();
}

void MainWindow::exitProgram()
{
    // Goes through closeEvent, so leaving by the menu asks and saves just as closing the window
    // does.
    close();
}

void MainWindow::updateClock()
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The long time format without the zone name, which the status panel has no room for.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // For example, "h:mm:ss AP t" becomes "h:mm:ss AP " here, and trimmed() then drops the space
    // left at the end.
    timeFormat.remove(QLatin1Char('t'));
    m_datePanel->setText(locale.toString(now.date(), QLocale::ShortFormat));
    m_timePanel->setText(now.time().toString(timeFormat.trimmed()));
}

void MainWindow::fitVolumeBox()
{
    // Leaves 4 pixels of the panel free: a panel 200 wide gives a box of 196. The height is kept.
    m_volumeBox->resize(m_volumePanel->width() - 4, m_volumeBox->height());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_progressPanel->setText(QStringLiteral("Re-arranging Thumbnails...."));
    // setText only schedules a paint, and the arranging below holds up the event loop, so the
    // message must be drawn at once to be seen.
    m_progressPanel->repaint();
    arrangeThumbnails();
    m_progressPanel->clear();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Stays true if prepareToClose throws: the error is reported and the window still closes, so a
    // failed save cannot keep the program open.
    bool closing = true;
    handle([&] { closing = prepareToClose(); });
    if (closing)
        event->accept();
    else
        event->ignore();
    // A closed window builds no more tiles (the build lets events in between its tiles).
    if (closing && m_tileLoader) {
        m_buildCancelled = true;
        m_buildAgain = false;
    }
}

bool MainWindow::prepareToClose()
{
    // Asked before anything is stored, so declining leaves the options and both saved files
    // untouched.
    if (m_options.confirmExit()
        && m_prompts.confirm(QStringLiteral("Are you sure you want to exit?")) != PromptButton::Yes)
        return false;
    if (m_options.rememberLastPath()) {
        m_options.setLastPath(m_fileList->directory());
        // Writes the window's place into the options, so it has to come before saveSettings.
        // Without rememberLastPath neither the folder nor the place is stored, but the shortcuts
        // below are saved either way.
        keepWindowPlace();
        m_options.saveSettings();
    }
    m_shortcuts->saveToFile(shortcutsFilePath);
    return true;
}

void MainWindow::setCaptionActive(QLabel *caption, bool active)
{
    const QPalette base = QApplication::palette();
    QPalette p = caption->palette();
    p.setColor(QPalette::Window,
        colorToQColor(stringToColor(active ? QStringLiteral("clActiveCaption")
                                           : QStringLiteral("clInactiveCaption")),
            base));
    p.setColor(QPalette::WindowText,
        colorToQColor(stringToColor(active ? QStringLiteral("clCaptionText")
                                           : QStringLiteral("clInactiveCaptionText")),
            base));
    caption->setPalette(p);
}

// Returning true consumes an event. Focus and resize events are only observed and go on to the
// base class, as do keys and wheel turns not used here.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (in || out) {
        // The caption over the list that has the focus is lit.
        if (watched == m_directoryList)
            setCaptionActive(m_directoryCaption, in);
        else if (watched == m_fileList || watched == m_kindTabs)
            setCaptionActive(m_fileCaption, in);
        else if (watched == m_thumbnailArea)
            markCurrentTile(in);
    } else if (watched == m_thumbnailArea
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // The grid's own keys come before the menus' shortcuts for the same keys.
        auto *key = static_cast<QKeyEvent *>(event);
        bool used = false;
        // A key such as Del can arrive twice. As ShortcutOverride it is only checked, and
        // accepting it makes Qt deliver a normal key press instead of firing the menu shortcut; as
        // KeyPress it then acts. If the handler throws, used stays false and the key goes on.
        handle([&] { used = tileGridKey(*key, event->type() == QEvent::KeyPress); });
        if (used) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::Resize && watched == m_volumePanel) {
        fitVolumeBox();
    } else if (event->type() == QEvent::Resize && watched == m_pictureView) {
        // The scroll area's content follows the picture control, which sits at 4,4.
        m_pictureArea->widget()->resize(m_pictureView->size() + QSize(8, 8));
    } else if (event->type() == QEvent::Resize && watched == m_pictureArea) {
        applyFit();
    } else if (event->type() == QEvent::KeyPress && watched == m_pictureArea) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad arrows and Page keys with Num Lock off come with the keypad modifier.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && stepByKey(key->key()))
            return true;
    } else if (event->type() == QEvent::Wheel && watched == m_pictureArea->viewport()) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta != 0 && m_pictureView->hasPicture())
                handle([&] {
                    // Only the sign of the turn counts: a delta of 120 and one of 240 both go up a
                    // single step. The pointer's position, already in viewport coordinates, is the
                    // point zoomed about.
                    zoomAbout(
                        delta > 0 ? zoomStepAbove(m_zoomPercent) : zoomStepBelow(m_zoomPercent),
                        wheel->position().toPoint());
                });
            // Consumed even without a picture or a vertical turn, so the view does not scroll
            // while Ctrl is held.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace lumipane
