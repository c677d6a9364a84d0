#include "viewer/settings/add_shortcut_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/errors.h"
#include "shared/file_system_controls.h"
#include "shared/flat_button.h"
#include "shared/icons.h"
#include "shared/key_preview.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

AddShortcutDialog::AddShortcutDialog(DirectoryShortcuts &shortcuts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                              | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_shortcuts(shortcuts)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Add Shortcut"));

    Label1 = new QLabel(QStringLiteral("Select a directory to make a shortcut to: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DriveComboBox1 = new VolumeBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DirectoryListBox1 = new DirectoryList(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setMinimumSize(260, 220);
    DriveComboBox1->setDirList(DirectoryListBox1);
    try {
        DirectoryListBox1->setDirectory(QDir::currentPath());
    } catch (const Exception &) {
        // The working folder is gone; start at the root instead.
        DirectoryListBox1->setDirectory(QDir::rootPath());
    }
    DriveComboBox1->setDrive(DirectoryListBox1->directory());
    connect(DirectoryListBox1, &DirectoryList::directoryChanged, this,
            [this] { DriveComboBox1->setDrive(DirectoryListBox1->directory()); });

    SpeedButton2 = makeFlatButton("SpeedButton2", QStringLiteral("&OK    "),
                                  themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), this);
    SpeedButton1 = makeFlatButton("SpeedButton1", QStringLiteral("&Cancel  "),
                                  themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton),
                                  this);
    connect(SpeedButton2, &QToolButton::clicked, this, &AddShortcutDialog::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &AddShortcutDialog::SpeedButton1Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DirectoryListBox1);
    layout->addWidget(DriveComboBox1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    installKeyPreview(this, [this](QKeyEvent *event) { return FormKeyDown(event); });
}

void AddShortcutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        setResult(QDialog::Rejected);
}

bool AddShortcutDialog::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    SpeedButton1Click();
    return true;
}

void AddShortcutDialog::SpeedButton2Click()
{
    // A directory's own "&" is doubled, so that its shortcut leads back to it.
    m_shortcuts.addShortcut(escapeAccessMarks(DirectoryListBox1->directory()));
    accept();
}

void AddShortcutDialog::SpeedButton1Click()
{
    reject();
}

} // namespace lumipane
