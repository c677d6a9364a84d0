#include "viewer/settings/delete_shortcut_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/flat_button.h"
#include "shared/icons.h"
#include "shared/key_preview.h"
#include "viewer/settings/shortcuts.h"

namespace lumipane {

DeleteShortcutDialog::DeleteShortcutDialog(DirectoryShortcuts &shortcuts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint),
      m_shortcuts(shortcuts)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Delete Shortcut"));
    resize(241, 288);

    Label1 = new QLabel(QStringLiteral("Select a shortcut to delete: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    SpeedButton1 = makeFlatButton("SpeedButton1", QStringLiteral("&Delete "),
                                  themedIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon), this);
    SpeedButton2 = makeFlatButton("SpeedButton2", QStringLiteral("&Close  "),
                                  themedIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton),
                                  this);
    connect(SpeedButton1, &QToolButton::clicked, this, &DeleteShortcutDialog::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &DeleteShortcutDialog::SpeedButton2Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
    installKeyPreview(this, [this](QKeyEvent *event) { return FormKeyDown(event); });
}

void DeleteShortcutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void DeleteShortcutDialog::FormShow()
{
    ListBox1->clear();
    ListBox1->addItems(m_shortcuts.list());
}

bool DeleteShortcutDialog::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        SpeedButton1Click();
        return true;
    case Qt::Key_Escape:
        SpeedButton2Click();
        return true;
    default:
        return false;
    }
}

void DeleteShortcutDialog::SpeedButton1Click()
{
    const int line = ListBox1->currentRow();
    if (line >= 0 && ListBox1->currentItem()->isSelected())
        delete ListBox1->takeItem(line);
}

void DeleteShortcutDialog::SpeedButton2Click()
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines << ListBox1->item(i)->text();
    m_shortcuts.setList(lines);
    accept();
}

} // namespace lumipane
