#include "viewer/settings/add_shortcut_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/errors/errors.h"
#include "shared/errors/report_errors.h"
#include "shared/widgets/file_system_controls.h"
#include "shared/widgets/flat_button.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/key_preview.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

AddShortcutDialog::AddShortcutDialog(
    DirectoryShortcuts &shortcuts, Prompts &prompts, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
            | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_shortcuts(shortcuts)
{
    setObjectName(QStringLiteral("addShortcutDialog"));
    setWindowTitle(QStringLiteral("Add Shortcut"));

    auto *prompt = new QLabel(QStringLiteral("Select a directory to make a shortcut to: "), this);
    prompt->setObjectName(QStringLiteral("promptLabel"));
    m_volumeBox = new VolumeBox(prompts, this);
    m_volumeBox->setObjectName(QStringLiteral("volumeBox"));
    m_directoryList = new DirectoryList(prompts, this);
    m_directoryList->setObjectName(QStringLiteral("directoryList"));
    m_directoryList->setMinimumSize(260, 220);
    m_volumeBox->setDirList(m_directoryList);
    try {
        m_directoryList->setDirectory(QDir::currentPath());
    } catch (const Exception &) {
        // The working folder is gone; start at the root instead.
        m_directoryList->setDirectory(QDir::rootPath());
    }
    m_volumeBox->setDrive(m_directoryList->directory());
    connectReported(prompts, m_directoryList, &DirectoryList::directoryChanged, this,
        [this] { m_volumeBox->setDrive(m_directoryList->directory()); });

    m_okButton = makeFlatButton("okButton", QStringLiteral("&OK    "),
        themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), this);
    m_cancelButton = makeFlatButton("cancelButton", QStringLiteral("&Cancel  "),
        themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), this);
    connectReported(prompts, m_okButton, &QToolButton::clicked, this, &AddShortcutDialog::confirm);
    connectReported(
        prompts, m_cancelButton, &QToolButton::clicked, this, &AddShortcutDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_directoryList);
    layout->addWidget(m_volumeBox);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The keys go through the controls as they stand, from the folder list down.
    setTabOrder(m_directoryList, m_volumeBox);
    installKeyPreview(this, [this](QKeyEvent *event) { return cancelOnEscape(event); });
}

void AddShortcutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        setResult(QDialog::Rejected);
        // Each opening starts in the folder list, where End and the arrows move.
        m_directoryList->setFocus();
    }
}

bool AddShortcutDialog::cancelOnEscape(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    reject();
    return true;
}

void AddShortcutDialog::confirm()
{
    // A directory's own "&" is doubled, so that its shortcut leads back to it.
    m_shortcuts.addShortcut(escapeAccessMarks(m_directoryList->directory()));
    accept();
}

} // namespace lumipane
