#include "viewer/settings/delete_shortcut_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/errors/report_errors.h"
#include "shared/widgets/flat_button.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/key_preview.h"
#include "viewer/settings/shortcuts.h"

namespace lumipane {

DeleteShortcutDialog::DeleteShortcutDialog(
    DirectoryShortcuts &shortcuts, Prompts &prompts, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_shortcuts(shortcuts)
{
    setObjectName(QStringLiteral("deleteShortcutDialog"));
    setWindowTitle(QStringLiteral("Delete Shortcut"));
    resize(241, 288);

    auto *prompt = new QLabel(QStringLiteral("Select a shortcut to delete: "), this);
    prompt->setObjectName(QStringLiteral("promptLabel"));
    m_shortcutList = new QListWidget(this);
    m_shortcutList->setObjectName(QStringLiteral("shortcutList"));
    m_deleteButton = makeFlatButton("deleteButton", QStringLiteral("&Delete "),
        themedIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon), this);
    m_closeButton = makeFlatButton("closeButton", QStringLiteral("&Close  "),
        themedIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton), this);
    connectReported(prompts, m_deleteButton, &QToolButton::clicked, this,
        &DeleteShortcutDialog::deleteSelectedShortcut);
    connectReported(
        prompts, m_closeButton, &QToolButton::clicked, this, &DeleteShortcutDialog::applyAndClose);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_deleteButton);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_shortcutList, 1);
    layout->addLayout(buttons);
    installKeyPreview(this, [this](QKeyEvent *event) { return deleteOrCloseOnKey(event); });
}

void DeleteShortcutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Every showing lists the shortcuts as they are now.
    m_shortcutList->clear();
    m_shortcutList->addItems(m_shortcuts.list());
}

bool DeleteShortcutDialog::deleteOrCloseOnKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        deleteSelectedShortcut();
        return true;
    case Qt::Key_Escape:
        applyAndClose();
        return true;
    default:
        return false;
    }
}

void DeleteShortcutDialog::deleteSelectedShortcut()
{
    const int line = m_shortcutList->currentRow();
    if (line < 0 || !m_shortcutList->currentItem()->isSelected())
        return;
    delete m_shortcutList->takeItem(line);
    // The list would move on to the next line; a second Del must not remove it unseen.
    m_shortcutList->setCurrentRow(-1);
}

void DeleteShortcutDialog::applyAndClose()
{
    QStringList lines;
    for (int i = 0; i < m_shortcutList->count(); ++i)
        lines << m_shortcutList->item(i)->text();
    m_shortcuts.setList(lines);
    accept();
}

} // namespace lumipane
