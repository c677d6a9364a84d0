#include "viewer/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/color_text.h"
#include "shared/file_system_controls.h"
#include "shared/prompts.h"
#include "viewer/settings/options.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/shell/band_bar.h"
#include "viewer/shell/picture_view.h"

namespace lumipane {

const QString ApplicationTitle = QStringLiteral("Lumipane - v3.2");


MainWindow::MainWindow(Options &options, Prompts &prompts, const QString &programFile, QWidget *parent)
    : QMainWindow(parent), m_options(options), m_prompts(prompts), m_programFile(programFile)
{
    setObjectName(QStringLiteral("Form1"));
    setGeometry(192, 133, 696, 480);
    buildMenus();
    buildToolBars();
    buildSideBar();
    buildViews();
    buildStatusBar();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CoolBar1);
    layout->addWidget(Splitter2, 1);
    setCentralWidget(central);
    setStatusBar(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    Timer1->start();

    FormCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::FormCreate()
{
    CommandLineDone = false;
    setAcceptDrops(true);
    SelectDefaultTab();
    ApplyKindMask();
    ApplyColors();
    m_options.updateAppPath(m_programFile);
    m_shortcuts = std::make_unique<DirectoryShortcuts>(Shortcuts1->menu());
    m_shortcuts->loadFromFile(shortcutsFilePath);
    MirrorShortcuts();
    Tiles.clear();
    if (m_options.rememberLastPath())
        enterRememberedDirectory();
    setWindowTitle(ApplicationTitle);
    UpdateCommandStates();
    Timer1Timer();
}

void MainWindow::enterRememberedDirectory()
{
    // A folder that is gone is reported; the rest of this step is skipped.
    const bool entered = reportErrors(m_prompts, [this] {
        DirectoryListBox1->setDirectory(m_options.lastPath());
    });
    if (!entered)
        return;
    followDirectoryWithDrive();
    FileListBox1->setDirectory(m_options.lastPath());
}

void MainWindow::followDirectoryWithDrive()
{
    DriveComboBox1->setDrive(DirectoryListBox1->directory());
}

void MainWindow::UpdateCommandStates()
{
    const bool selected = FileListBox1->itemIndex() != -1;
    for (QAction *a : { Del1, Copy1, Move1, FullScreenView1, Zoom1 })
        a->setEnabled(selected);
    for (QToolButton *b : { ToolButton3, ToolButton4, ToolButton5, ToolButton17, ToolButton16 })
        b->setEnabled(selected);
    Toolbar4->setChecked(!CoolBar1->isHidden());
    Sidebar1->setChecked(!Panel1->isHidden());
}

void MainWindow::ApplyColors()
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
        p.setColor(role, *c);
        w->setPalette(p);
    };
    const auto dBack = color(m_options.directoryBackColor());
    const auto dText = color(m_options.directoryTextColor());
    for (QWidget *w : { static_cast<QWidget *>(DriveComboBox1), static_cast<QWidget *>(DirectoryListBox1) }) {
        paint(w, QPalette::Base, dBack);
        paint(w, QPalette::Button, dBack);
        paint(w, QPalette::Text, dText);
        paint(w, QPalette::ButtonText, dText);
    }
    paint(FileListBox1, QPalette::Base, color(m_options.fileBackColor()));
    paint(FileListBox1, QPalette::Text, color(m_options.fileTextColor()));
    paint(ScrollBox1->viewport(), QPalette::Window, color(m_options.thumbnailAreaColor()));
    paint(ScrollBox2->viewport(), QPalette::Window, color(m_options.pictureAreaColor()));
}

void MainWindow::Toolbar4Click()
{
    CoolBar1->setVisible(CoolBar1->isHidden());
    UpdateCommandStates();
}

void MainWindow::Sidebar1Click()
{
    Panel1->setVisible(Panel1->isHidden());
    UpdateCommandStates();
}

void MainWindow::Help2Click()
{
    m_prompts.information(QStringLiteral("Only God can truly help!"));
}

void MainWindow::About1Click() { }

void MainWindow::Exit1Click()
{
    close();
}

void MainWindow::Timer1Timer()
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The long time format without the zone name, which the status panel has no room for.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    StatusPanels[0]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    StatusPanels[1]->setText(now.time().toString(timeFormat.trimmed()));
}

void MainWindow::Panel2Resize()
{
    DriveComboBox1->resize(Panel2->width() - 4, DriveComboBox1->height());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::FormResize()
{
    StatusPanels[3]->setText(QStringLiteral("Re-arranging Thumbnails...."));
    StatusPanels[3]->repaint();
    ArrangeThumbnails();
    StatusPanels[3]->clear();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    bool closing = true;
    handle([&] { closing = FormClose(); });
    if (closing)
        event->accept();
    else
        event->ignore();
}

bool MainWindow::FormClose()
{
    if (m_options.confirmExit()
        && m_prompts.confirm(QStringLiteral("Are you sure you want to exit?")) != PromptButton::Yes)
        return false;
    if (m_options.rememberLastPath()) {
        m_options.setLastPath(FileListBox1->directory());
        m_options.saveSettings();
    }
    m_shortcuts->saveToFile(shortcutsFilePath);
    return true;
}

void MainWindow::setCaptionActive(QLabel *caption, bool active)
{
    const QPalette base = QApplication::palette();
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, colorToQColor(stringToColor(active ? QStringLiteral("clActiveCaption")
                                                                    : QStringLiteral("clInactiveCaption")),
                                               base));
    p.setColor(QPalette::WindowText, colorToQColor(stringToColor(active ? QStringLiteral("clCaptionText")
                                                                        : QStringLiteral("clInactiveCaptionText")),
                                                   base));
    caption->setPalette(p);
}

void MainWindow::DirectoryListBox1Enter() { setCaptionActive(Panel5, true); }
void MainWindow::DirectoryListBox1Exit() { setCaptionActive(Panel5, false); }
void MainWindow::FileListBox1Enter() { setCaptionActive(Panel6, true); }
void MainWindow::FileListBox1Exit() { setCaptionActive(Panel6, false); }

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (in || out) {
        if (watched == DirectoryListBox1)
            in ? DirectoryListBox1Enter() : DirectoryListBox1Exit();
        else if (watched == FileListBox1 || watched == PageControl1)
            in ? FileListBox1Enter() : FileListBox1Exit();
    } else if (event->type() == QEvent::Resize && watched == Panel2) {
        Panel2Resize();
    } else if (event->type() == QEvent::Resize && watched == Image1) {
        // The scroll area's content follows the picture control, which sits at 4,4.
        ScrollBox2->widget()->resize(Image1->size() + QSize(8, 8));
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace lumipane
