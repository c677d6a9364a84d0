#include "viewer/slideshow/editor_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "shared/errors.h"
#include "shared/file_names.h"
#include "shared/file_system_controls.h"
#include "shared/icons.h"
#include "shared/placed_control.h"
#include "shared/prompts.h"
#include "shared/report_errors.h"
#include "viewer/slideshow/prefs_dialog.h"

namespace lumipane {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QIcon &icon,
                    const QRect &geometry)
{
    auto *b = placedControl<QPushButton>(parent, name, caption, geometry);
    b->setIcon(icon);
    b->setAutoDefault(false);
    return b;
}

} // namespace

template<typename Body>
void ShowEditorWindow::handle(Body &&body)
{
    reportErrors(m_prompts, std::forward<Body>(body));
}

ShowEditorWindow::ShowEditorWindow(ShowPrefs &prefs, Prompts &prompts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                              | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompts(prompts), m_editor(prefs, prompts)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Show File Editor"));
    setFixedSize(429, 227);
    QFont small = font();
    small.setPointSize(8); // the controls are placed for an 8-point font
    setFont(small);

    GroupBox1 = new QGroupBox(QStringLiteral("Slide Show File"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, 413, 50);
    BitBtn5 = button(GroupBox1, "BitBtn5", QStringLiteral("&New"),
                     themedIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon), QRect(8, 18, 75, 25));
    BitBtn3 = button(GroupBox1, "BitBtn3", QStringLiteral("&Load"),
                     themedIcon(QStringLiteral("document-open"), QStyle::SP_DirOpenIcon), QRect(88, 18, 75, 25));
    BitBtn2 = button(GroupBox1, "BitBtn2", QStringLiteral("&Save"),
                     themedIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton), QRect(168, 18, 75, 25));
    BitBtn4 = button(GroupBox1, "BitBtn4", QStringLiteral("&Preferences"), {}, QRect(248, 18, 80, 25));
    BitBtn6 = button(GroupBox1, "BitBtn6", QStringLiteral("&Add Picture"), {}, QRect(333, 18, 75, 25));

    Label1 = placedControl<QLabel>(this, "Label1", QStringLiteral("Files in the show: "), QRect(8, 60, 185, 16));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 78, 185, 125);
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("<"), {}, QRect(202, 128, 25, 25));
    Label2 = placedControl<QLabel>(this, "Label2", QStringLiteral("Other files in the last directory"), QRect(236, 60, 190, 16));
    FileListBox1 = new FileList(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setGeometry(236, 78, 185, 125);
    FileListBox1->setMask(QStringLiteral("*.gif;*.jpg;*.bmp"));
    FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileListBox1->clear();
    Label3 = placedControl<QLabel>(this, "Label3", QStringLiteral("Selected: "), QRect(8, 207, 50, 16));
    Label4 = placedControl<QLabel>(this, "Label4", QString(), QRect(62, 207, 359, 16));

    const auto on = [this](QPushButton *b, void (ShowEditorWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { handle([&] { (this->*handler)(); }); });
    };
    on(BitBtn5, &ShowEditorWindow::BitBtn5Click);
    on(BitBtn3, &ShowEditorWindow::BitBtn3Click);
    on(BitBtn2, &ShowEditorWindow::BitBtn2Click);
    on(BitBtn4, &ShowEditorWindow::BitBtn4Click);
    on(BitBtn6, &ShowEditorWindow::BitBtn6Click);
    on(BitBtn1, &ShowEditorWindow::BitBtn1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { handle([this] { ListBox1Click(); }); });
}

void ShowEditorWindow::showList()
{
    ListBox1->clear();
    ListBox1->addItems(m_editor.showList());
}

void ShowEditorWindow::resetEditor()
{
    m_editor.resetEditor();
    FileListBox1->clear();
    showList();
}

void ShowEditorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void ShowEditorWindow::FormShow()
{
    resetEditor();
}

void ShowEditorWindow::BitBtn5Click()
{
    if (m_editor.askToSave())
        resetEditor();
}

void ShowEditorWindow::BitBtn3Click()
{
    if (!m_editor.askToSave())
        return;
    const std::optional<QString> path = m_prompts.openFile(
            { QStringLiteral("Select a Slide Show File"),
              QStringLiteral("Slide Show Files (*.ssf)|*.ssf"), {}, {} });
    if (!path)
        return;
    FileListBox1->clear();
    m_editor.loadShow(*path);
    showList();
}

void ShowEditorWindow::BitBtn2Click()
{
    if (m_editor.isModified())
        m_editor.saveShow();
}

void ShowEditorWindow::BitBtn4Click()
{
    if (m_preferences->exec() == QDialog::Accepted)
        m_editor.setModified();
}

void ShowEditorWindow::BitBtn6Click()
{
    const std::optional<QString> path = m_prompts.openFile(
            { QStringLiteral("Add file to the show...."),
              QStringLiteral("GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg|BMP Files (*.bmp)|"
                             "*.bmp|All Files (*.*)|*.*"),
              {}, {} });
    if (!path)
        return;
    m_editor.addPictures({ *path });
    showList();
    FileListBox1->setDirectory(programDirOf(*path));
}

void ShowEditorWindow::BitBtn1Click()
{
    QStringList paths;
    const QString directory = FileListBox1->directory();
    for (int row = 0; row < FileListBox1->count(); ++row) {
        if (FileListBox1->item(row)->isSelected())
            paths << directory + QLatin1Char('/') + FileListBox1->item(row)->text();
    }
    m_editor.addPictures(paths);
    if (!paths.isEmpty())
        showList();
}

void ShowEditorWindow::ListBox1Click()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    Label4->setText(item->text());
    const QString directory = programDirOf(item->text());
    if (!QFileInfo(directory).isDir())
        throw Exception(QStringLiteral("The folder %1 does not exist").arg(directory));
    FileListBox1->setDirectory(directory);
}

bool ShowEditorWindow::FormClose()
{
    bool close = false;
    reportErrors(m_prompts, [this, &close] { close = m_editor.askToSave(); });
    return close;
}

void ShowEditorWindow::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void ShowEditorWindow::reject()
{
    // Esc asks about unsaved changes as the close box does.
    if (FormClose())
        QDialog::reject();
}

} // namespace lumipane
