// How the main window's controls, menus and tool bars are made and wired to their handlers.
#include "viewer/shell/main_window.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/widgets/file_system_controls.h"
#include "shared/widgets/icons.h"
#include "viewer/shell/band_bar.h"
#include "viewer/shell/picture_kinds.h"
#include "viewer/shell/picture_view.h"

namespace lumipane {

namespace {

// The owner is the Qt parent and deletes the action. An empty key means no shortcut. The action is
// not placed anywhere yet: its key works only once a menu, a bar or the window has been given the
// action.
QAction *makeAction(QObject *owner, const char *name, const QString &caption,
    const QKeySequence &key = {}, const QIcon &icon = {})
{
    auto *action = new QAction(icon, caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    return action;
}

// The hint is stored in the "hint" property and as the accessible name in any case; showHint
// decides only whether it also appears as a tool tip. The bar takes the button in through
// addWidget, so the caller keeps a plain pointer that it must not delete.
QToolButton *makeToolButton(
    QToolBar *bar, const char *name, const QString &hint, const QIcon &icon, bool showHint)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setProperty("hint", hint);
    button->setAccessibleName(hint);
    if (showHint)
        button->setToolTip(hint);
    button->setAutoRaise(true);
    // Tool buttons are for the mouse; the keys reach their commands through the menus.
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

// Tabs with slim padding: the style's own would not let four of them fit the narrow side bar.
// (A style sheet would do it too, at a few milliseconds of every start-up.)
class SlimTabStyle : public QProxyStyle
{
public:
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // The same 12 is given for whatever option and widget is asked about, so the style should
        // be set only on widgets meant to have slim tabs. Other metrics go on to the base style.
        if (metric == PM_TabBarTabHSpace)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

} // namespace

// Must run before buildToolBars, which borrows the icons of these actions and hangs the two
// drop-down menus made here on its buttons. The actions come first, menu by menu, and are wired to
// their handlers together at the end.
void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    auto icon = [](const char *name, QStyle::StandardPixmap fallback) {
        return themedIcon(QLatin1String(name), fallback);
    };
    auto addMenu = [bar](const char *name, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        return menu;
    };

    QMenu *files = addMenu("filesMenu", QStringLiteral("&Files"));
    m_openDirectoryAction
        = makeAction(this, "openDirectoryAction", QStringLiteral("&Open Directory"),
            QKeySequence(Qt::CTRL | Qt::Key_O), icon("document-open", QStyle::SP_DirOpenIcon));
    m_printAction = makeAction(this, "printAction", QStringLiteral("&Print"),
        QKeySequence(Qt::CTRL | Qt::Key_P), icon("document-print", QStyle::SP_FileIcon));
    m_exitAction = makeAction(this, "exitAction", QStringLiteral("E&xit"),
        QKeySequence(Qt::Key_F12), icon("application-exit", QStyle::SP_DialogCloseButton));
    files->addAction(m_openDirectoryAction);
    files->addSeparator();
    files->addAction(m_printAction);
    files->addSeparator();
    files->addAction(m_exitAction);

    QMenu *edit = addMenu("editMenu", QStringLiteral("&Edit"));
    m_deleteAction = makeAction(this, "deleteAction", QStringLiteral("&Del"),
        QKeySequence(Qt::Key_Delete), icon("edit-delete", QStyle::SP_TrashIcon));
    m_copyAction = makeAction(this, "copyAction", QStringLiteral("&Copy"),
        QKeySequence(Qt::CTRL | Qt::Key_C), icon("edit-copy", QStyle::SP_FileDialogNewFolder));
    m_moveAction = makeAction(this, "moveAction", QStringLiteral("&Move"),
        QKeySequence(Qt::CTRL | Qt::Key_M), icon("edit-cut", QStyle::SP_FileDialogToParent));
    edit->addActions({ m_deleteAction, m_copyAction, m_moveAction });

    QMenu *view = addMenu("viewMenu", QStringLiteral("&View"));
    m_previousAction = makeAction(this, "previousAction", QStringLiteral("&Previous"),
        QKeySequence(Qt::CTRL | Qt::Key_B), icon("go-previous", QStyle::SP_ArrowBack));
    m_nextAction = makeAction(this, "nextAction", QStringLiteral("&Next"),
        QKeySequence(Qt::CTRL | Qt::Key_N), icon("go-next", QStyle::SP_ArrowForward));
    m_thumbnailViewAction = makeAction(this, "thumbnailViewAction", QStringLiteral("&Thumbnail"),
        QKeySequence(Qt::CTRL | Qt::Key_T), icon("view-grid", QStyle::SP_FileDialogContentsView));
    m_fullScreenAction = makeAction(this, "fullScreenAction", QStringLiteral("&Full Screen View"),
        QKeySequence(Qt::CTRL | Qt::Key_F), icon("view-fullscreen", QStyle::SP_TitleBarMaxButton));
    // setShortcuts replaces the key given to makeAction, so Ctrl+F is listed again beside F11. It
    // stays first because a menu shows the first key of the list.
    m_fullScreenAction->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F11) });
    view->addActions({ m_previousAction, m_nextAction });
    view->addSeparator();
    view->addAction(m_thumbnailViewAction);
    view->addSeparator();
    view->addAction(m_fullScreenAction);
    view->addSeparator();
    // Made through the View menu and not through addMenu, which would put it on the menu bar. The
    // icon given here is also used by the zoom button, which reads it from the menu's action.
    m_zoomMenu = view->addMenu(
        icon("zoom-in", QStyle::SP_FileDialogDetailedView), QStringLiteral("&Zoom"));
    m_zoomMenu->setObjectName(QStringLiteral("zoomMenu"));
    m_zoom50Action = makeAction(this, "zoom50Action", QStringLiteral("&50%"));
    m_zoom100Action = makeAction(this, "zoom100Action", QStringLiteral("&100%"));
    m_zoom200Action = makeAction(this, "zoom200Action", QStringLiteral("&200%"));
    m_zoomOtherAction = makeAction(this, "zoomOtherAction", QStringLiteral("&Other...."));
    // Ctrl+0 of every viewer; the menu's "&100%" keeps showing no key.
    auto *actualSizeKey = makeAction(
        this, "actualSizeKeyAction", QStringLiteral("&100%"), QKeySequence(Qt::CTRL | Qt::Key_0));
    m_fitAction = makeAction(this, "fitAction", QStringLiteral("&Fit in Window"),
        QKeySequence(Qt::Key_F), icon("zoom-fit-best", QStyle::SP_TitleBarNormalButton));
    m_zoomInStepAction = makeAction(this, "zoomInStepAction", QStringLiteral("Zoom &In"));
    // On many keyboards plus is the shifted equals key, so Ctrl+= is accepted for Ctrl and plus
    // without Shift. The number pad's keys carry KeypadModifier and need entries of their own;
    // there plus works with or without Ctrl.
    m_zoomInStepAction->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_Plus),
        QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus),
        QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus) });
    m_zoomOutStepAction = makeAction(this, "zoomOutStepAction", QStringLiteral("Zoom O&ut"));
    m_zoomOutStepAction->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus) });
    m_zoomMenu->addActions({ m_zoom50Action, m_zoom100Action, m_zoom200Action });
    m_zoomMenu->addSeparator();
    m_zoomMenu->addAction(m_zoomOtherAction);
    m_zoomMenu->addSeparator();
    m_zoomMenu->addActions({ m_fitAction, m_zoomInStepAction, m_zoomOutStepAction });
    // Their keys work while the menu is closed, and whether a file is selected or not.
    addActions({ actualSizeKey, m_fitAction, m_zoomInStepAction, m_zoomOutStepAction });
    // Connected at once because the action is held only in a local variable; the members are
    // connected further down. It runs the same handler as the menu's "&100%".
    connectReported(
        m_prompts, actualSizeKey, &QAction::triggered, this, &MainWindow::zoomToActualSize);
    view->addSeparator();
    m_showToolBarAction = makeAction(this, "showToolBarAction", QStringLiteral("&Toolbar"));
    m_showSideBarAction = makeAction(this, "showSideBarAction", QStringLiteral("&Sidebar"));
    // Being checkable, an action has already flipped its check mark when triggered is emitted, so
    // a handler that asks isChecked sees the new state. Setting the mark from code does not emit
    // triggered.
    m_showToolBarAction->setCheckable(true);
    m_showSideBarAction->setCheckable(true);
    view->addActions({ m_showToolBarAction, m_showSideBarAction });

    QMenu *show = addMenu("slideShowMenu", QStringLiteral("&Slide Show"));
    m_showEditorAction = makeAction(this, "showEditorAction", QStringLiteral("&Show File Editor"),
        QKeySequence(Qt::CTRL | Qt::Key_E), icon("document-edit", QStyle::SP_FileDialogInfoView));
    m_runShowAction = makeAction(this, "runShowAction", QStringLiteral("&Run a Show"), {},
        icon("media-playback-start", QStyle::SP_MediaPlay));
    m_directoryShowAction = makeAction(this, "directoryShowAction",
        QStringLiteral("Slide Show of Current Directory"), QKeySequence(Qt::CTRL | Qt::Key_S),
        icon("folder-pictures", QStyle::SP_MediaSeekForward));
    show->addAction(m_showEditorAction);
    show->addSeparator();
    show->addActions({ m_runShowAction, m_directoryShowAction });

    QMenu *tools = addMenu("toolsMenu", QStringLiteral("&Tools"));
    m_optionsAction = makeAction(this, "optionsAction", QStringLiteral("&Option"),
        QKeySequence(Qt::Key_F5), icon("preferences-system", QStyle::SP_FileDialogListView));
    tools->addAction(m_optionsAction);
    m_shortcutsMenu = addMenu("shortcutsMenu", QStringLiteral("Short&cuts"));
    m_addShortcutAction = makeAction(this, "addShortcutAction", QStringLiteral("&Add New Shortcut"),
        {}, icon("bookmark-new", QStyle::SP_FileDialogNewFolder));
    m_deleteShortcutAction = makeAction(this, "deleteShortcutAction",
        QStringLiteral("&Delete Shortcut"), {}, icon("edit-delete", QStyle::SP_TrashIcon));
    m_shortcutsMenu->addActions({ m_addShortcutAction, m_deleteShortcutAction });
    // The directory shortcuts follow this separator.
    m_shortcutsMenu->addSeparator();

    QMenu *help = addMenu("helpMenu", QStringLiteral("&Help"));
    m_helpAction = makeAction(this, "helpAction", QStringLiteral("&Help"), QKeySequence(Qt::Key_F1),
        icon("help-contents", QStyle::SP_DialogHelpButton));
    m_aboutAction = makeAction(this, "aboutAction", QStringLiteral("&About"), {},
        icon("help-about", QStyle::SP_MessageBoxInformation));
    help->addActions({ m_helpAction, m_aboutAction });

    // This menu hangs on no menu bar. It has actions of its own, and not those of the Edit menu,
    // because they lead to other handlers: deleteTileFile and its fellows in place of
    // deleteSelectedFile and its fellows.
    m_tileMenu = new QMenu(this);
    m_tileMenu->setObjectName(QStringLiteral("tileMenu"));
    // The key repeats that of m_deleteAction. Two actions of one window that answer to the same
    // key are ambiguous to Qt, and neither is triggered; the narrower shortcut context set below
    // keeps these four out of that contest. A new tile action with a key from the main menu has to
    // join that loop.
    m_tileDeleteAction = makeAction(this, "tileDeleteAction", QStringLiteral("&Del"),
        QKeySequence(Qt::Key_Delete), m_deleteAction->icon());
    m_tileCopyAction = makeAction(this, "tileCopyAction", QStringLiteral("&Copy"),
        QKeySequence(Qt::CTRL | Qt::Key_C), m_copyAction->icon());
    m_tileMoveAction = makeAction(this, "tileMoveAction", QStringLiteral("&Move"),
        QKeySequence(Qt::CTRL | Qt::Key_M), m_moveAction->icon());
    m_tileFullScreenAction
        = makeAction(this, "tileFullScreenAction", QStringLiteral("&Full Screen View"),
            QKeySequence(Qt::CTRL | Qt::Key_F), m_fullScreenAction->icon());
    // The tile menu shows the keys of the main menu; the main menu's items own them.
    for (QAction *a :
        { m_tileDeleteAction, m_tileCopyAction, m_tileMoveAction, m_tileFullScreenAction })
        a->setShortcutContext(Qt::WidgetShortcut);
    m_tileMenu->addActions({ m_tileDeleteAction, m_tileCopyAction, m_tileMoveAction });
    m_tileMenu->addSeparator();
    m_tileMenu->addAction(m_tileFullScreenAction);

    // These entries are separate actions, but they are connected to the same handlers as the
    // entries of the View menu's zoom submenu, so both ways zoom alike. A change to one list does
    // not reach the other.
    m_zoomDropDown = new QMenu(this);
    m_zoomDropDown->setObjectName(QStringLiteral("zoomDropDown"));
    m_zoom50DropDownAction = makeAction(this, "zoom50DropDownAction", QStringLiteral("&50%"));
    m_zoom100DropDownAction = makeAction(this, "zoom100DropDownAction", QStringLiteral("&100%"));
    m_zoom200DropDownAction = makeAction(this, "zoom200DropDownAction", QStringLiteral("&200%"));
    m_zoomOtherDropDownAction
        = makeAction(this, "zoomOtherDropDownAction", QStringLiteral("&Other...."));
    m_zoomDropDown->addActions(
        { m_zoom50DropDownAction, m_zoom100DropDownAction, m_zoom200DropDownAction });
    // Made without a key: F belongs to m_fitAction, and a second action with it would make the key
    // ambiguous.
    m_fitDropDownAction = makeAction(
        this, "fitDropDownAction", QStringLiteral("&Fit in Window"), {}, m_fitAction->icon());
    m_zoomDropDown->addSeparator();
    m_zoomDropDown->addAction(m_zoomOtherDropDownAction);
    m_zoomDropDown->addAction(m_fitDropDownAction);

    // Left empty here. buildToolBars gives it to the Open button, so it has to exist by then.
    m_openDropDown = new QMenu(this);
    m_openDropDown->setObjectName(QStringLiteral("openDropDown"));

    // New actions should be connected through this as well. Handlers can throw, as showPicture
    // does for a picture that cannot be decoded, and a plain connect would let the exception run
    // into Qt's event loop, which does not support that.
    auto on = [this](QAction *action, void (MainWindow::*handler)()) {
        connectReported(m_prompts, action, &QAction::triggered, this, handler);
    };
    on(m_openDirectoryAction, &MainWindow::openDirectory);
    on(m_printAction, &MainWindow::printPicture);
    on(m_exitAction, &MainWindow::exitProgram);
    on(m_deleteAction, &MainWindow::deleteSelectedFile);
    on(m_copyAction, &MainWindow::copySelectedFile);
    on(m_moveAction, &MainWindow::moveSelectedFile);
    on(m_previousAction, &MainWindow::showPreviousPicture);
    on(m_nextAction, &MainWindow::showNextPicture);
    on(m_thumbnailViewAction, &MainWindow::buildThumbnailView);
    on(m_fullScreenAction, &MainWindow::showSelectedFullScreen);
    on(m_zoom50Action, &MainWindow::zoomToHalf);
    on(m_zoom50DropDownAction, &MainWindow::zoomToHalf);
    on(m_zoom100Action, &MainWindow::zoomToActualSize);
    on(m_zoom100DropDownAction, &MainWindow::zoomToActualSize);
    on(m_zoom200Action, &MainWindow::zoomToDouble);
    on(m_zoom200DropDownAction, &MainWindow::zoomToDouble);
    on(m_zoomOtherAction, &MainWindow::zoomToTypedPercent);
    on(m_zoomOtherDropDownAction, &MainWindow::zoomToTypedPercent);
    on(m_fitAction, &MainWindow::fitPictureInWindow);
    on(m_fitDropDownAction, &MainWindow::fitPictureInWindow);
    on(m_zoomInStepAction, &MainWindow::zoomInByStep);
    on(m_zoomOutStepAction, &MainWindow::zoomOutByStep);
    on(m_showToolBarAction, &MainWindow::toggleToolBar);
    on(m_showSideBarAction, &MainWindow::toggleSideBar);
    on(m_showEditorAction, &MainWindow::openShowEditor);
    on(m_runShowAction, &MainWindow::runShow);
    on(m_directoryShowAction, &MainWindow::playDirectoryShow);
    on(m_optionsAction, &MainWindow::editOptions);
    on(m_addShortcutAction, &MainWindow::addNewShortcut);
    on(m_deleteShortcutAction, &MainWindow::deleteShortcuts);
    on(m_helpAction, &MainWindow::showHelp);
    on(m_aboutAction, &MainWindow::showAbout);
    // From here on the handlers are those of the tile menu, which work on a tile's file and not on
    // the selection in the file list.
    on(m_tileDeleteAction, &MainWindow::deleteTileFile);
    on(m_tileCopyAction, &MainWindow::copyTileFile);
    on(m_tileMoveAction, &MainWindow::moveTileFile);
    on(m_tileFullScreenAction, &MainWindow::showTileFullScreen);
}

// Needs the actions, m_zoomMenu, m_openDropDown and m_zoomDropDown from buildMenus; called earlier
// it would read icons through pointers not yet set. Both bars are children of the band bar, which
// shows them as two bands.
void MainWindow::buildToolBars()
{
    m_bandBar = new BandBar(this);
    m_bandBar->setObjectName(QStringLiteral("bandBar"));
    m_mainBar = new QToolBar(QStringLiteral("Main Bar"), m_bandBar);
    m_mainBar->setObjectName(QStringLiteral("mainBar"));
    m_editBar = new QToolBar(QStringLiteral("Edit Bar"), m_bandBar);
    m_editBar->setObjectName(QStringLiteral("editBar"));

    m_openButton = makeToolButton(
        m_mainBar, "openButton", QStringLiteral("Open"), m_openDirectoryAction->icon(), true);
    m_openButton->setMenu(m_openDropDown);
    // In this mode the button has two parts: the arrow opens the menu, while a click on the button
    // itself still emits clicked and runs openDirectory.
    m_openButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_mainBar->addSeparator();
    m_previousPictureButton = makeToolButton(m_mainBar, "previousPictureButton",
        QStringLiteral("Previous Picture"), m_previousAction->icon(), true);
    m_nextPictureButton = makeToolButton(
        m_mainBar, "nextPictureButton", QStringLiteral("Next Picture"), m_nextAction->icon(), true);
    m_printPictureButton = makeToolButton(m_mainBar, "printPictureButton",
        QStringLiteral("Print Picture"), m_printAction->icon(), true);
    m_thumbnailViewButton = makeToolButton(m_mainBar, "thumbnailViewButton",
        QStringLiteral("Thumbnail View"), m_thumbnailViewAction->icon(), true);
    m_fullScreenViewButton = makeToolButton(m_mainBar, "fullScreenViewButton",
        QStringLiteral("Full Screen View"), m_fullScreenAction->icon(), true);
    // A menu's icon belongs to its menuAction, hence the detour.
    m_zoomButton = makeToolButton(
        m_mainBar, "zoomButton", QStringLiteral("Zoom"), m_zoomMenu->menuAction()->icon(), true);
    m_zoomButton->setMenu(m_zoomDropDown);
    // A click beside the arrow does not open the menu but runs zoomIn, which adds 50 to the
    // percentage.
    m_zoomButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_mainBar->addSeparator();
    m_showEditorButton = makeToolButton(m_mainBar, "showEditorButton",
        QStringLiteral("Show File Editor"), m_showEditorAction->icon(), true);
    m_runShowButton = makeToolButton(
        m_mainBar, "runShowButton", QStringLiteral("Run a Show"), m_runShowAction->icon(), true);
    m_directoryShowButton = makeToolButton(m_mainBar, "directoryShowButton",
        QStringLiteral("Slide Show of Current Directory"), m_directoryShowAction->icon(), true);
    // The three file buttons pass false for showHint: they have the "hint" property and the
    // accessible name, but no tool tip.
    m_deleteFileButton = makeToolButton(
        m_editBar, "deleteFileButton", QStringLiteral("Delete"), m_deleteAction->icon(), false);
    m_copyFileButton = makeToolButton(
        m_editBar, "copyFileButton", QStringLiteral("Copy"), m_copyAction->icon(), false);
    m_moveFileButton = makeToolButton(
        m_editBar, "moveFileButton", QStringLiteral("Move"), m_moveAction->icon(), false);
    m_bandBar->addBand(m_mainBar);
    m_bandBar->addBand(m_editBar);

    // The buttons call the handlers directly and are not tied to the actions; only the icon was
    // copied. Disabling or renaming an action therefore does not change its button, and code that
    // switches a command off has to treat both.
    auto on = [this](QToolButton *button, void (MainWindow::*handler)()) {
        connectReported(m_prompts, button, &QToolButton::clicked, this, handler);
    };
    on(m_openButton, &MainWindow::openDirectory);
    on(m_previousPictureButton, &MainWindow::showPreviousPicture);
    on(m_nextPictureButton, &MainWindow::showNextPicture);
    on(m_printPictureButton, &MainWindow::printPicture);
    on(m_thumbnailViewButton, &MainWindow::buildThumbnailView);
    on(m_fullScreenViewButton, &MainWindow::showSelectedFullScreen);
    // This is the coarse zoom. The keys for zooming in run zoomInByStep, which holds the middle of
    // the viewport in place.
    on(m_zoomButton, &MainWindow::zoomIn);
    on(m_showEditorButton, &MainWindow::openShowEditor);
    on(m_runShowButton, &MainWindow::runShow);
    on(m_directoryShowButton, &MainWindow::playDirectoryShow);
    on(m_deleteFileButton, &MainWindow::deleteSelectedFile);
    on(m_copyFileButton, &MainWindow::copySelectedFile);
    on(m_moveFileButton, &MainWindow::moveSelectedFile);
}

// Builds the volume box, the directory list and the file list with its tabs, links them, and only
// then connects their signals. The handlers use controls made in buildViews and buildStatusBar,
// such as the picture view and the count panel, so a signal that reached them during the building
// would find those missing.
void MainWindow::buildSideBar()
{
    m_sideBar = makePanel(this, "sideBar");
    m_sideBar->setMinimumWidth(120);
    auto *side = new QVBoxLayout(m_sideBar);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);

    m_volumePanel = makePanel(m_sideBar, "volumePanel");
    m_volumeBox = new VolumeBox(m_prompts, m_volumePanel);
    m_volumeBox->setObjectName(QStringLiteral("volumeBox"));
    m_volumeBox->move(2, 2);
    // The panel is 24 high unless the style's combo box needs more.
    m_volumePanel->setFixedHeight(std::max(24, m_volumeBox->sizeHint().height() + 4));
    // The box lies in no layout, so nothing made here adapts it when the panel changes its width.
    // The filter lets the window see the panel's events, resizes among them.
    m_volumePanel->installEventFilter(this);

    m_directoryPanel = makePanel(m_sideBar, "directoryPanel");
    auto *dirLayout = new QVBoxLayout(m_directoryPanel);
    dirLayout->setContentsMargins(0, 0, 0, 0);
    dirLayout->setSpacing(0);
    m_directoryCaption = new QLabel(QStringLiteral("Directory"), m_directoryPanel);
    m_directoryCaption->setObjectName(QStringLiteral("directoryCaption"));
    m_directoryList = new DirectoryList(m_prompts, m_directoryPanel);
    m_directoryList->setObjectName(QStringLiteral("directoryList"));
    m_directoryList->setIconSize(QSize(16, 16));
    dirLayout->addWidget(m_directoryCaption);
    // The stretch of 1 gives the list the spare height, while the caption keeps its fixed one. The
    // file panel is laid out in the same way.
    dirLayout->addWidget(m_directoryList, 1);

    m_filePanel = makePanel(m_sideBar, "filePanel");
    auto *fileLayout = new QVBoxLayout(m_filePanel);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->setSpacing(0);
    m_fileCaption = new QLabel(QStringLiteral("Files"), m_filePanel);
    m_fileCaption->setObjectName(QStringLiteral("fileCaption"));
    m_kindTabs = new QTabBar(m_filePanel);
    auto *slimTabs = new SlimTabStyle;
    // setStyle does not take ownership, so the style is made a child of the tab bar and is deleted
    // with it.
    slimTabs->setParent(m_kindTabs);
    m_kindTabs->setStyle(slimTabs);
    m_kindTabs->setObjectName(QStringLiteral("kindTabs"));
    m_kindTabs->setExpanding(false);
    m_kindTabs->setDrawBase(false);
    m_kindTabs->setUsesScrollButtons(false);
    // The order matters: a tab's index is used as the index into pictureKinds() elsewhere. Adding
    // the first tab makes it current and emits currentChanged, which is why that signal is
    // connected only further down; at this point m_fileList does not exist yet.
    for (const PictureKind &kind : pictureKinds())
        m_kindTabs->addTab(kind.caption);
    m_fileList = new FileList(m_filePanel);
    m_fileList->setObjectName(QStringLiteral("fileList"));
    fileLayout->addWidget(m_fileCaption);
    fileLayout->addWidget(m_kindTabs);
    fileLayout->addWidget(m_fileList, 1);

    for (QLabel *caption : { m_directoryCaption, m_fileCaption }) {
        caption->setFixedHeight(17);
        caption->setAlignment(Qt::AlignCenter);
        // A label does not paint its own background unless this is set, so a background colour in
        // its palette would not show.
        caption->setAutoFillBackground(true);
        setCaptionActive(caption, false);
    }

    m_browserSplitter = new QSplitter(Qt::Vertical, m_sideBar);
    m_browserSplitter->setObjectName(QStringLiteral("browserSplitter"));
    m_browserSplitter->setHandleWidth(3);
    m_browserSplitter->setChildrenCollapsible(false);
    // addWidget makes the splitter the parent of the panel, which was created as a child of the
    // side bar. The order of the two calls puts the directories above the files.
    m_browserSplitter->addWidget(m_directoryPanel);
    m_browserSplitter->addWidget(m_filePanel);
    // The numbers act as proportions, as a splitter shares out the height it really has: with 848
    // to divide, the panels get about 348 and 500.
    m_browserSplitter->setSizes({ 174, 250 });
    side->addWidget(m_volumePanel);
    side->addWidget(m_browserSplitter, 1);

    // The chain runs from the volume box to the directory list to the file list, so a choice in
    // one can be passed on to the next. The links are made before the drive is set, and the drive
    // is taken from the folder the directory list already shows.
    m_volumeBox->setDirList(m_directoryList);
    m_directoryList->setFileList(m_fileList);
    m_volumeBox->setDrive(m_directoryList->directory());

    // Connected after setDrive, so that a change of folder caused by that call does not run
    // resetForNewDirectory while the views are still to be built.
    connectReported(m_prompts, m_directoryList, &DirectoryList::directoryChanged, this,
        &MainWindow::resetForNewDirectory);
    // A tab change applies whatever caused it: a click, Alt with the tab's letter, the arrow
    // keys or the mouse wheel.
    connectReported(
        m_prompts, m_kindTabs, &QTabBar::currentChanged, this, &MainWindow::applyPictureKind);
    // A file reached with the keys is chosen as by a click.
    connectReported(
        m_prompts, m_fileList, &QListWidget::itemClicked, this, &MainWindow::showSelectedPicture);
    // The casts give the list a single element type, without which the loop would not compile. The
    // filter lets the window see key presses and focus changes before the widgets themselves do.
    for (QWidget *w : { static_cast<QWidget *>(m_directoryList), static_cast<QWidget *>(m_fileList),
             static_cast<QWidget *>(m_kindTabs) })
        w->installEventFilter(this);
}

// Needs m_sideBar, so buildSideBar has to run first. Each page is a scroll area around a holder
// widget: the tile holder is left empty here, while the picture holder gets the picture view at
// once.
void MainWindow::buildViews()
{
    m_mainSplitter = new QSplitter(Qt::Horizontal, this);
    m_mainSplitter->setObjectName(QStringLiteral("mainSplitter"));
    m_mainSplitter->setHandleWidth(3);
    m_mainSplitter->setChildrenCollapsible(false);

    m_viewTabs = new QTabWidget(m_mainSplitter);
    m_viewTabs->setObjectName(QStringLiteral("viewTabs"));
    // The pages' scroll areas have a frame of their own; the style's frame around them doubled it,
    // and drawing it cost every start-up a millisecond.
    m_viewTabs->setDocumentMode(true);
    // Created without a parent; addTab further down hands both pages to the tab widget, which then
    // owns them.
    m_thumbnailPage = new QWidget;
    m_thumbnailPage->setObjectName(QStringLiteral("thumbnailPage"));
    m_thumbnailArea = new QScrollArea(m_thumbnailPage);
    m_thumbnailArea->setObjectName(QStringLiteral("thumbnailArea"));
    auto *tileHolder = new QWidget;
    tileHolder->setObjectName(QStringLiteral("tileHolder"));
    // The scroll area becomes the owner of the holder. A second call of setWidget would delete the
    // first holder together with what lies in it.
    m_thumbnailArea->setWidget(tileHolder);
    m_thumbnailArea->horizontalScrollBar()->setSingleStep(43);
    m_thumbnailArea->verticalScrollBar()->setSingleStep(31);
    // The grid of tiles takes the keyboard focus, also by a click on a tile.
    m_thumbnailArea->setFocusPolicy(Qt::StrongFocus);
    m_thumbnailArea->installEventFilter(this);
    auto *thumbLayout = new QVBoxLayout(m_thumbnailPage);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    thumbLayout->addWidget(m_thumbnailArea);

    m_picturePage = new QWidget;
    m_picturePage->setObjectName(QStringLiteral("picturePage"));
    m_pictureArea = new QScrollArea(m_picturePage);
    m_pictureArea->setObjectName(QStringLiteral("pictureArea"));
    auto *pictureHolder = new QWidget;
    pictureHolder->setObjectName(QStringLiteral("pictureHolder"));
    m_pictureView = new PictureView(m_prompts, pictureHolder);
    m_pictureView->setObjectName(QStringLiteral("pictureView"));
    // This leaves a margin of 4 at the left and top. applyFit takes 8 off the viewport for the
    // margins on both sides, so the two numbers have to be changed together.
    m_pictureView->move(4, 4);
    m_pictureView->installEventFilter(this);
    m_pictureArea->setWidget(pictureHolder);
    // A picture smaller than the view sits in its middle, as in every viewer.
    m_pictureArea->setAlignment(Qt::AlignCenter);
    m_pictureArea->setFocusPolicy(Qt::StrongFocus);
    m_pictureArea->installEventFilter(this);
    // Mouse and wheel events over a scroll area go to its viewport, so the filter on the area
    // alone would not see them first. The picture view has its own filter for events over the
    // picture.
    m_pictureArea->viewport()->installEventFilter(this);
    auto *pictureLayout = new QVBoxLayout(m_picturePage);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(m_pictureArea);

    // This loop has to come after both setWidget calls: widget() would be null before, and
    // setWidget itself turns the holder's background filling on, which is switched off again here
    // so that the viewport's background shows through.
    for (QScrollArea *area : { m_thumbnailArea, m_pictureArea }) {
        // The holders keep the size the code gives them and are not stretched to the viewport;
        // that is what makes the scroll bars appear for larger content. They start at 0 x 0, so an
        // empty view has nothing to scroll.
        area->setWidgetResizable(false);
        area->setAutoFillBackground(true);
        area->viewport()->setAutoFillBackground(true);
        area->widget()->setAutoFillBackground(false);
        area->widget()->resize(0, 0);
    }

    // Thumbnails are index 0 and the picture is index 1, so the window starts with the thumbnails
    // in front. showPicture brings the picture page forward by its pointer, not by its index.
    m_viewTabs->addTab(m_thumbnailPage, QStringLiteral("Thu&mbnail View"));
    m_viewTabs->addTab(m_picturePage, QStringLiteral("&Picture View"));
    m_viewTabs->setCurrentIndex(0);

    // The tab widget was created as a child of the splitter and already has a place in it. Adding
    // the side bar and then the tab widget again moves the latter to the end, so the side bar is
    // on the left; without the second call the two would change places.
    m_mainSplitter->addWidget(m_sideBar);
    m_mainSplitter->addWidget(m_viewTabs);
    // Index 1 is the tab widget after the calls above. It takes the width gained when the window
    // grows, while the side bar, with a stretch of 0, keeps its own.
    m_mainSplitter->setStretchFactor(1, 1);
    m_mainSplitter->setSizes({ 193, 500 });
}

// Has to run before a folder change is handled, because showPictureCount writes its number into
// m_fileCountPanel.
void MainWindow::buildStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(true);
    // Permanent widgets are not covered by the bar's temporary messages. The width is a minimum,
    // so a longer text can widen a panel. Plain text format keeps a text with angle brackets from
    // being read as markup.
    auto addPanel = [this](const char *name, int minimumWidth, int stretch) {
        auto *panel = new QLabel(m_statusBar);
        panel->setObjectName(QLatin1String(name));
        panel->setTextFormat(Qt::PlainText);
        panel->setMinimumWidth(minimumWidth);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        m_statusBar->addPermanentWidget(panel, stretch);
        return panel;
    };
    m_datePanel = addPanel("datePanel", 80, 0);
    m_timePanel = addPanel("timePanel", 80, 0);
    m_fileCountPanel = addPanel("fileCountPanel", 150, 0);
    // The last panel takes the rest of the bar.
    m_progressPanel = addPanel("progressPanel", 50, 1);
}

} // namespace lumipane
