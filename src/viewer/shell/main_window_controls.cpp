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
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/file_system_controls.h"
#include "shared/icons.h"
#include "viewer/shell/band_bar.h"
#include "viewer/shell/picture_kinds.h"
#include "viewer/shell/picture_view.h"

namespace lumipane {

namespace {

QAction *makeAction(QObject *owner, const char *name, const QString &caption,
                    const QKeySequence &key = {}, const QIcon &icon = {})
{
    auto *action = new QAction(icon, caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    return action;
}

QToolButton *makeToolButton(QToolBar *bar, const char *name, const QString &hint,
                            const QIcon &icon, bool showHint)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setProperty("hint", hint);
    button->setAccessibleName(hint);
    if (showHint)
        button->setToolTip(hint);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

} // namespace

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto icon = [](const char *name, QStyle::StandardPixmap fallback) {
        return themedIcon(QLatin1String(name), fallback);
    };

    QMenu *files = bar->addMenu(QStringLiteral("&Files"));
    fILES1 = files->menuAction();
    fILES1->setObjectName(QStringLiteral("fILES1"));
    OpenDirectory1 = makeAction(this, "OpenDirectory1", QStringLiteral("&Open Directory"),
                                QKeySequence(Qt::CTRL | Qt::Key_O), icon("document-open", QStyle::SP_DirOpenIcon));
    Print1 = makeAction(this, "Print1", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                        icon("document-print", QStyle::SP_FileIcon));
    Exit1 = makeAction(this, "Exit1", QStringLiteral("E&xit"), QKeySequence(Qt::Key_F12),
                       icon("application-exit", QStyle::SP_DialogCloseButton));
    files->addAction(OpenDirectory1);
    files->addSeparator()->setObjectName(QStringLiteral("N7"));
    files->addAction(Print1);
    files->addSeparator()->setObjectName(QStringLiteral("N5"));
    files->addAction(Exit1);

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    Edit1 = edit->menuAction();
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Del1 = makeAction(this, "Del1", QStringLiteral("&Del"), QKeySequence(Qt::Key_Delete),
                      icon("edit-delete", QStyle::SP_TrashIcon));
    Copy1 = makeAction(this, "Copy1", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                       icon("edit-copy", QStyle::SP_FileDialogNewFolder));
    Move1 = makeAction(this, "Move1", QStringLiteral("&Move"), QKeySequence(Qt::CTRL | Qt::Key_M),
                       icon("edit-cut", QStyle::SP_FileDialogToParent));
    edit->addActions({ Del1, Copy1, Move1 });

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    View1 = view->menuAction();
    View1->setObjectName(QStringLiteral("View1"));
    Previous1 = makeAction(this, "Previous1", QStringLiteral("&Previous"), QKeySequence(Qt::CTRL | Qt::Key_B),
                           icon("go-previous", QStyle::SP_ArrowBack));
    Next1 = makeAction(this, "Next1", QStringLiteral("&Next"), QKeySequence(Qt::CTRL | Qt::Key_N),
                       icon("go-next", QStyle::SP_ArrowForward));
    Thumbnail1 = makeAction(this, "Thumbnail1", QStringLiteral("&Thumbnail"), QKeySequence(Qt::CTRL | Qt::Key_T),
                            icon("view-grid", QStyle::SP_FileDialogContentsView));
    FullScreenView1 = makeAction(this, "FullScreenView1", QStringLiteral("&Full Screen View"),
                                 QKeySequence(Qt::CTRL | Qt::Key_F), icon("view-fullscreen", QStyle::SP_TitleBarMaxButton));
    view->addActions({ Previous1, Next1 });
    view->addSeparator()->setObjectName(QStringLiteral("N4"));
    view->addAction(Thumbnail1);
    view->addSeparator()->setObjectName(QStringLiteral("N8"));
    view->addAction(FullScreenView1);
    view->addSeparator()->setObjectName(QStringLiteral("N9"));
    QMenu *zoom = view->addMenu(icon("zoom-in", QStyle::SP_FileDialogDetailedView), QStringLiteral("&Zoom"));
    Zoom1 = zoom->menuAction();
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    N501 = makeAction(this, "N501", QStringLiteral("&50%"));
    N1001 = makeAction(this, "N1001", QStringLiteral("&100%"));
    N2001 = makeAction(this, "N2001", QStringLiteral("&200%"));
    Other1 = makeAction(this, "Other1", QStringLiteral("&Other...."));
    zoom->addActions({ N501, N1001, N2001 });
    zoom->addSeparator();
    zoom->addAction(Other1);
    view->addSeparator()->setObjectName(QStringLiteral("N3"));
    Toolbar4 = makeAction(this, "Toolbar4", QStringLiteral("&Toolbar"));
    Sidebar1 = makeAction(this, "Sidebar1", QStringLiteral("&Sidebar"));
    Toolbar4->setCheckable(true);
    Sidebar1->setCheckable(true);
    view->addActions({ Toolbar4, Sidebar1 });

    QMenu *show = bar->addMenu(QStringLiteral("&Slide Show"));
    SlideShow1 = show->menuAction();
    SlideShow1->setObjectName(QStringLiteral("SlideShow1"));
    CreateShow1 = makeAction(this, "CreateShow1", QStringLiteral("&Show File Editor"),
                             QKeySequence(Qt::CTRL | Qt::Key_E), icon("document-edit", QStyle::SP_FileDialogInfoView));
    RunaShow1 = makeAction(this, "RunaShow1", QStringLiteral("&Run a Show"), {},
                           icon("media-playback-start", QStyle::SP_MediaPlay));
    SlideShowofcurrentDirectory1 = makeAction(this, "SlideShowofcurrentDirectory1",
                                              QStringLiteral("Slide Show of Current Directory"),
                                              QKeySequence(Qt::CTRL | Qt::Key_S),
                                              icon("folder-pictures", QStyle::SP_MediaSeekForward));
    show->addAction(CreateShow1);
    show->addSeparator()->setObjectName(QStringLiteral("N1"));
    show->addActions({ RunaShow1, SlideShowofcurrentDirectory1 });

    QMenu *tools = bar->addMenu(QStringLiteral("&Tools"));
    Tools1 = tools->menuAction();
    Tools1->setObjectName(QStringLiteral("Tools1"));
    Option1 = makeAction(this, "Option1", QStringLiteral("&Option"), QKeySequence(Qt::Key_F5),
                         icon("preferences-system", QStyle::SP_FileDialogListView));
    tools->addAction(Option1);
    QMenu *shortcuts = bar->addMenu(QStringLiteral("Short&cuts"));
    Shortcuts1 = shortcuts->menuAction();
    Shortcuts1->setObjectName(QStringLiteral("Shortcuts1"));
    AddNewShortcut1 = makeAction(this, "AddNewShortcut1", QStringLiteral("&Add New Shortcut"), {},
                                 icon("bookmark-new", QStyle::SP_FileDialogNewFolder));
    DeleteShortcut1 = makeAction(this, "DeleteShortcut1", QStringLiteral("&Delete Shortcut"), {},
                                 icon("edit-delete", QStyle::SP_TrashIcon));
    shortcuts->addActions({ AddNewShortcut1, DeleteShortcut1 });
    N6 = shortcuts->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    Help1 = help->menuAction();
    Help1->setObjectName(QStringLiteral("Help1"));
    Help2 = makeAction(this, "Help2", QStringLiteral("&Help"), QKeySequence(Qt::Key_F1),
                       icon("help-contents", QStyle::SP_DialogHelpButton));
    About1 = makeAction(this, "About1", QStringLiteral("&About"), {},
                        icon("help-about", QStyle::SP_MessageBoxInformation));
    help->addActions({ Help2, About1 });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Del2 = makeAction(this, "Del2", QStringLiteral("&Del"), QKeySequence(Qt::Key_Delete), Del1->icon());
    Copy2 = makeAction(this, "Copy2", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), Copy1->icon());
    Move2 = makeAction(this, "Move2", QStringLiteral("&Move"), QKeySequence(Qt::CTRL | Qt::Key_M), Move1->icon());
    FullScreenView2 = makeAction(this, "FullScreenView2", QStringLiteral("&Full Screen View"),
                                 QKeySequence(Qt::CTRL | Qt::Key_F), FullScreenView1->icon());
    // The tile menu shows the keys of the main menu; the main menu's items own them.
    for (QAction *a : { Del2, Copy2, Move2, FullScreenView2 })
        a->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->addActions({ Del2, Copy2, Move2 });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(FullScreenView2);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N502 = makeAction(this, "N502", QStringLiteral("&50%"));
    N1002 = makeAction(this, "N1002", QStringLiteral("&100%"));
    N2002 = makeAction(this, "N2002", QStringLiteral("&200%"));
    Other2 = makeAction(this, "Other2", QStringLiteral("&Other...."));
    PopupMenu2->addActions({ N502, N1002, N2002 });
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(Other2);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));

    auto on = [this](QAction *action, void (MainWindow::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { handle([&] { (this->*handler)(); }); });
    };
    on(OpenDirectory1, &MainWindow::OpenDirectory1Click);
    on(Print1, &MainWindow::Print1Click);
    on(Exit1, &MainWindow::Exit1Click);
    on(Del1, &MainWindow::Del1Click);
    on(Copy1, &MainWindow::Copy1Click);
    on(Move1, &MainWindow::Move1Click);
    on(Previous1, &MainWindow::Previous1Click);
    on(Next1, &MainWindow::Next1Click);
    on(Thumbnail1, &MainWindow::Thumbnail1Click);
    on(FullScreenView1, &MainWindow::FullScreenView1Click);
    on(N501, &MainWindow::N501Click);
    on(N502, &MainWindow::N501Click);
    on(N1001, &MainWindow::N1001Click);
    on(N1002, &MainWindow::N1001Click);
    on(N2001, &MainWindow::N2001Click);
    on(N2002, &MainWindow::N2001Click);
    on(Other1, &MainWindow::Other1Click);
    on(Other2, &MainWindow::Other1Click);
    on(Toolbar4, &MainWindow::Toolbar4Click);
    on(Sidebar1, &MainWindow::Sidebar1Click);
    on(CreateShow1, &MainWindow::CreateShow1Click);
    on(RunaShow1, &MainWindow::RunaShow1Click);
    on(SlideShowofcurrentDirectory1, &MainWindow::SlideShowofcurrentDirectory1Click);
    on(Option1, &MainWindow::Option1Click);
    on(AddNewShortcut1, &MainWindow::AddNewShortcut1Click);
    on(DeleteShortcut1, &MainWindow::DeleteShortcut1Click);
    on(Help2, &MainWindow::Help2Click);
    on(About1, &MainWindow::About1Click);
    on(Del2, &MainWindow::Del2Click);
    on(Copy2, &MainWindow::Copy2Click);
    on(Move2, &MainWindow::Move2Click);
    on(FullScreenView2, &MainWindow::FullScreenView2Click);
}

void MainWindow::buildToolBars()
{
    CoolBar1 = new BandBar(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    ToolBar1 = new QToolBar(QStringLiteral("Main Bar"), CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar2 = new QToolBar(QStringLiteral("Edit Bar"), CoolBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));

    ToolButton15 = makeToolButton(ToolBar1, "ToolButton15", QStringLiteral("Open"), OpenDirectory1->icon(), true);
    ToolButton15->setMenu(PopupMenu3);
    ToolButton15->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton6"));
    ToolButton7 = makeToolButton(ToolBar1, "ToolButton7", QStringLiteral("Previous Picture"), Previous1->icon(), true);
    ToolButton8 = makeToolButton(ToolBar1, "ToolButton8", QStringLiteral("Next Picture"), Next1->icon(), true);
    ToolButton1 = makeToolButton(ToolBar1, "ToolButton1", QStringLiteral("Print Picture"), Print1->icon(), true);
    ToolButton10 = makeToolButton(ToolBar1, "ToolButton10", QStringLiteral("Thumbnail View"), Thumbnail1->icon(), true);
    ToolButton17 = makeToolButton(ToolBar1, "ToolButton17", QStringLiteral("Full Screen View"),
                                  FullScreenView1->icon(), true);
    ToolButton16 = makeToolButton(ToolBar1, "ToolButton16", QStringLiteral("Zoom"), Zoom1->icon(), true);
    ToolButton16->setMenu(PopupMenu2);
    ToolButton16->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton9"));
    ToolButton2 = makeToolButton(ToolBar1, "ToolButton2", QStringLiteral("Show File Editor"), CreateShow1->icon(), true);
    ToolButton11 = makeToolButton(ToolBar1, "ToolButton11", QStringLiteral("Run a Show"), RunaShow1->icon(), true);
    ToolButton12 = makeToolButton(ToolBar1, "ToolButton12", QStringLiteral("Slide Show of Current Directory"),
                                  SlideShowofcurrentDirectory1->icon(), true);
    ToolButton3 = makeToolButton(ToolBar2, "ToolButton3", QStringLiteral("Delete"), Del1->icon(), false);
    ToolButton4 = makeToolButton(ToolBar2, "ToolButton4", QStringLiteral("Copy"), Copy1->icon(), false);
    ToolButton5 = makeToolButton(ToolBar2, "ToolButton5", QStringLiteral("Move"), Move1->icon(), false);
    CoolBar1->addBand(ToolBar1);
    CoolBar1->addBand(ToolBar2);

    auto on = [this](QToolButton *button, void (MainWindow::*handler)()) {
        connect(button, &QToolButton::clicked, this, [this, handler] { handle([&] { (this->*handler)(); }); });
    };
    on(ToolButton15, &MainWindow::OpenDirectory1Click);
    on(ToolButton7, &MainWindow::Previous1Click);
    on(ToolButton8, &MainWindow::Next1Click);
    on(ToolButton1, &MainWindow::Print1Click);
    on(ToolButton10, &MainWindow::Thumbnail1Click);
    on(ToolButton17, &MainWindow::FullScreenView1Click);
    on(ToolButton16, &MainWindow::ToolButton16Click);
    on(ToolButton2, &MainWindow::CreateShow1Click);
    on(ToolButton11, &MainWindow::RunaShow1Click);
    on(ToolButton12, &MainWindow::SlideShowofcurrentDirectory1Click);
    on(ToolButton3, &MainWindow::Del1Click);
    on(ToolButton4, &MainWindow::Copy1Click);
    on(ToolButton5, &MainWindow::Move1Click);
}

void MainWindow::buildSideBar()
{
    Panel1 = makePanel(this, "Panel1");
    Panel1->setMinimumWidth(120);
    auto *side = new QVBoxLayout(Panel1);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);

    Panel2 = makePanel(Panel1, "Panel2");
    DriveComboBox1 = new VolumeBox(Panel2);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->move(2, 2);
    // The panel is 24 high unless the style's combo box needs more.
    Panel2->setFixedHeight(std::max(24, DriveComboBox1->sizeHint().height() + 4));
    Panel2->installEventFilter(this);

    Panel3 = makePanel(Panel1, "Panel3");
    auto *dirLayout = new QVBoxLayout(Panel3);
    dirLayout->setContentsMargins(0, 0, 0, 0);
    dirLayout->setSpacing(0);
    Panel5 = new QLabel(QStringLiteral("Directory"), Panel3);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    DirectoryListBox1 = new DirectoryList(Panel3);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setIconSize(QSize(16, 16));
    dirLayout->addWidget(Panel5);
    dirLayout->addWidget(DirectoryListBox1, 1);

    Panel4 = makePanel(Panel1, "Panel4");
    auto *fileLayout = new QVBoxLayout(Panel4);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->setSpacing(0);
    Panel6 = new QLabel(QStringLiteral("Files"), Panel4);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    PageControl1 = new QTabBar(Panel4);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setExpanding(false);
    PageControl1->setDrawBase(false);
    PageControl1->setUsesScrollButtons(false);
    // Four kind tabs fit the narrow side bar only with slim padding.
    PageControl1->setStyleSheet(QStringLiteral(
            "QTabBar::tab { padding: 2px 6px; margin-right: 1px; border: 1px solid palette(mid);"
            " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
            " background: palette(button); }"
            "QTabBar::tab:selected { background: palette(base); margin-top: 0px; }"
            "QTabBar::tab:!selected { margin-top: 2px; }"));
    for (const PictureKind &kind : pictureKinds()) {
        const int index = PageControl1->addTab(kind.caption);
        PageControl1->setTabData(index, kind.tabName);
    }
    FileListBox1 = new FileList(Panel4);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    fileLayout->addWidget(Panel6);
    fileLayout->addWidget(PageControl1);
    fileLayout->addWidget(FileListBox1, 1);

    for (QLabel *caption : { Panel5, Panel6 }) {
        caption->setFixedHeight(17);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAutoFillBackground(true);
        setCaptionActive(caption, false);
    }

    Splitter1 = new QSplitter(Qt::Vertical, Panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Panel4);
    Splitter1->setSizes({ 174, 250 });
    side->addWidget(Panel2);
    side->addWidget(Splitter1, 1);

    DriveComboBox1->setDirList(DirectoryListBox1);
    DirectoryListBox1->setFileList(FileListBox1);
    DriveComboBox1->setDrive(DirectoryListBox1->directory());

    connect(DirectoryListBox1, &DirectoryList::directoryChanged, this,
            [this] { handle([this] { DirectoryListBox1Change(); }); });
    connect(DirectoryListBox1, &DirectoryList::enterFailed, this,
            [this](const QString &message) { m_prompts.error(message); });
    connect(PageControl1, &QTabBar::tabBarClicked, this, [this](int index) {
        // Only a real change of tab counts, as with a click on the tab already shown.
        if (index >= 0 && index != PageControl1->currentIndex()) {
            PageControl1->setCurrentIndex(index);
            handle([this] { PageControl1Change(); });
        }
    });
    connect(FileListBox1, &QListWidget::itemClicked, this,
            [this] { handle([this] { FileListBox1Click(); }); });
    // The keyboard moves the selection too; it shows the picture as a click does.
    connect(FileListBox1, &QListWidget::itemActivated, this,
            [this] { handle([this] { FileListBox1Click(); }); });
    for (QWidget *w : { static_cast<QWidget *>(DirectoryListBox1), static_cast<QWidget *>(FileListBox1),
                        static_cast<QWidget *>(PageControl1) })
        w->installEventFilter(this);
}

void MainWindow::buildViews()
{
    Splitter2 = new QSplitter(Qt::Horizontal, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(3);
    Splitter2->setChildrenCollapsible(false);

    PageControl2 = new QTabWidget(Splitter2);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    ScrollBox1 = new QScrollArea(TabSheet5);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto *thumbArea = new QWidget;
    thumbArea->setObjectName(QStringLiteral("ThumbnailArea"));
    ScrollBox1->setWidget(thumbArea);
    ScrollBox1->horizontalScrollBar()->setSingleStep(43);
    ScrollBox1->verticalScrollBar()->setSingleStep(31);
    auto *thumbLayout = new QVBoxLayout(TabSheet5);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    thumbLayout->addWidget(ScrollBox1);

    TabSheet6 = new QWidget;
    TabSheet6->setObjectName(QStringLiteral("TabSheet6"));
    ScrollBox2 = new QScrollArea(TabSheet6);
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    auto *pictureArea = new QWidget;
    pictureArea->setObjectName(QStringLiteral("PictureArea"));
    Image1 = new PictureView(pictureArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(4, 4);
    Image1->installEventFilter(this);
    ScrollBox2->setWidget(pictureArea);
    auto *pictureLayout = new QVBoxLayout(TabSheet6);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(ScrollBox2);

    for (QScrollArea *area : { ScrollBox1, ScrollBox2 }) {
        area->setWidgetResizable(false);
        area->setAutoFillBackground(true);
        area->viewport()->setAutoFillBackground(true);
        area->widget()->setAutoFillBackground(false);
        area->widget()->resize(0, 0);
    }

    PageControl2->addTab(TabSheet5, QStringLiteral("Thu&mbnail View"));
    PageControl2->addTab(TabSheet6, QStringLiteral("&Picture View"));
    PageControl2->setCurrentIndex(0);

    Splitter2->addWidget(Panel1);
    Splitter2->addWidget(PageControl2);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({ 193, 500 });
}

void MainWindow::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    const int widths[] = { 80, 80, 150, 50 };
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addPermanentWidget(panel, i == 3 ? 1 : 0);
        StatusPanels << panel;
    }
}

} // namespace lumipane
