#include "viewer/slideshow/editor_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "shared/files/file_names.h"
#include "shared/files/native_names.h"
#include "shared/widgets/choice_list.h"
#include "shared/widgets/file_system_controls.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/placed_control.h"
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

ShowEditorWindow::ShowEditorWindow(ShowPrefs &prefs, Prompts &prompts, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
            | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_prompts(prompts)
    , m_editor(prefs, prompts)
{
    setObjectName(QStringLiteral("showEditor"));
    setWindowTitle(QStringLiteral("Show File Editor"));
    setFixedSize(429, 227);
    QFont small = font();
    small.setPointSize(8); // the controls are placed for an 8-point font
    setFont(small);

    auto *showFileBox = new QGroupBox(QStringLiteral("Slide Show File"), this);
    showFileBox->setObjectName(QStringLiteral("showFileBox"));
    showFileBox->setGeometry(8, 4, 413, 50);
    m_newButton = button(showFileBox, "newButton", QStringLiteral("&New"),
        themedIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon), QRect(8, 18, 75, 25));
    m_loadButton = button(showFileBox, "loadButton", QStringLiteral("&Load"),
        themedIcon(QStringLiteral("document-open"), QStyle::SP_DirOpenIcon), QRect(88, 18, 75, 25));
    m_saveButton = button(showFileBox, "saveButton", QStringLiteral("&Save"),
        themedIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton),
        QRect(168, 18, 75, 25));
    m_preferencesButton = button(showFileBox, "preferencesButton", QStringLiteral("&Preferences"),
        {}, QRect(248, 18, 80, 25));
    m_addPictureButton = button(showFileBox, "addPictureButton", QStringLiteral("&Add Picture"), {},
        QRect(333, 18, 75, 25));

    placedControl<QLabel>(
        this, "showListCaption", QStringLiteral("Files in the show: "), QRect(8, 60, 185, 16));
    m_showList = new ChoiceList(this);
    m_showList->setObjectName(QStringLiteral("showList"));
    m_showList->setGeometry(8, 78, 185, 125);
    m_addSelectedButton
        = button(this, "addSelectedButton", QStringLiteral("<"), {}, QRect(202, 128, 25, 25));
    placedControl<QLabel>(this, "directoryFilesCaption",
        QStringLiteral("Other files in the last directory"), QRect(236, 60, 190, 16));
    m_directoryFiles = new FileList(this);
    m_directoryFiles->setObjectName(QStringLiteral("directoryFiles"));
    m_directoryFiles->setGeometry(236, 78, 185, 125);
    m_directoryFiles->setMask(QStringLiteral("*.gif;*.jpg;*.bmp"));
    m_directoryFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    placedControl<QLabel>(
        this, "selectedCaption", QStringLiteral("Selected: "), QRect(8, 207, 50, 16));
    m_selectedEntry
        = placedControl<QLabel>(this, "selectedEntry", QString(), QRect(62, 207, 359, 16));
    m_selectedEntry->setTextFormat(Qt::PlainText); // a path from a show file, never markup

    const auto on = [this](QPushButton *b, void (ShowEditorWindow::*slot)()) {
        connectReported(m_prompts, b, &QPushButton::clicked, this, slot);
    };
    on(m_newButton, &ShowEditorWindow::newShow);
    on(m_loadButton, &ShowEditorWindow::loadShow);
    on(m_saveButton, &ShowEditorWindow::saveShow);
    on(m_preferencesButton, &ShowEditorWindow::editPreferences);
    on(m_addPictureButton, &ShowEditorWindow::addPicture);
    on(m_addSelectedButton, &ShowEditorWindow::addSelectedFiles);
    connectReported(m_prompts, m_showList, &QListWidget::itemClicked, this,
        &ShowEditorWindow::showCurrentEntry);
}

void ShowEditorWindow::refreshShowList()
{
    m_showList->clear();
    for (const QString &entry : m_editor.showList())
        m_showList->addItem(displayName(entry));
}

void ShowEditorWindow::startEmptyShow()
{
    m_editor.resetEditor();
    m_directoryFiles->clear();
    refreshShowList();
}

void ShowEditorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    startEmptyShow();
}

void ShowEditorWindow::newShow()
{
    if (m_editor.askToSave())
        startEmptyShow();
}

void ShowEditorWindow::loadShow()
{
    if (!m_editor.askToSave())
        return;
    const std::optional<QString> path
        = m_prompts.openFile({ QStringLiteral("Select a Slide Show File"),
            QStringLiteral("Slide Show Files (*.ssf)|*.ssf"), {}, {} });
    if (!path)
        return;
    m_directoryFiles->clear();
    m_editor.loadShow(*path);
    refreshShowList();
}

void ShowEditorWindow::saveShow()
{
    if (m_editor.isModified())
        m_editor.saveShow();
}

void ShowEditorWindow::editPreferences()
{
    if (m_preferences->exec() == QDialog::Accepted)
        m_editor.setModified();
}

void ShowEditorWindow::addPicture()
{
    const std::optional<QString> path
        = m_prompts.openFile({ QStringLiteral("Add file to the show...."),
            QStringLiteral("GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg|BMP Files (*.bmp)|"
                           "*.bmp|All Files (*.*)|*.*"),
            {}, {} });
    if (!path)
        return;
    m_editor.addPictures({ *path });
    refreshShowList();
    m_directoryFiles->setDirectory(programDirOf(*path));
}

void ShowEditorWindow::addSelectedFiles()
{
    QStringList paths;
    const QString directory = m_directoryFiles->directory();
    for (int row = 0; row < m_directoryFiles->count(); ++row) {
        if (m_directoryFiles->item(row)->isSelected())
            paths << directory + QLatin1Char('/') + m_directoryFiles->nameAt(row);
    }
    m_editor.addPictures(paths);
    if (!paths.isEmpty())
        refreshShowList();
}

void ShowEditorWindow::showCurrentEntry()
{
    const int row = m_showList->currentRow();
    if (row < 0)
        return;
    const QString entry = m_editor.showList().at(row);
    m_selectedEntry->setText(displayName(entry));
    const QString directory = programDirOf(entry);
    if (!isDirectory(directory))
        throw Exception(QStringLiteral("The folder %1 does not exist").arg(displayName(directory)));
    // Read again: pictures may have come or gone since the list last read the folder.
    m_directoryFiles->listDirectory(directory);
}

bool ShowEditorWindow::askToSaveBeforeClosing()
{
    bool close = false;
    reportErrors(m_prompts, [this, &close] { close = m_editor.askToSave(); });
    return close;
}

void ShowEditorWindow::closeEvent(QCloseEvent *event)
{
    if (askToSaveBeforeClosing())
        event->accept();
    else
        event->ignore();
}

void ShowEditorWindow::reject()
{
    // Esc asks about unsaved changes as the close box does.
    if (askToSaveBeforeClosing())
        QDialog::reject();
}

} // namespace lumipane
