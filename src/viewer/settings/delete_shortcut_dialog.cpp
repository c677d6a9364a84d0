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

TForm8::TForm8(TShortcuts &shortcuts, QWidget *parent)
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
    SpeedButton1 = MakeFlatButton("SpeedButton1", QStringLiteral("&Delete "),
                                  ThemedIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon), this);
    SpeedButton2 = MakeFlatButton("SpeedButton2", QStringLiteral("&Close  "),
                                  ThemedIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton),
                                  this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm8::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm8::SpeedButton2Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
    InstallKeyPreview(this, [this](QKeyEvent *event) { return FormKeyDown(event); });
}

void TForm8::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm8::FormShow()
{
    ListBox1->clear();
    ListBox1->addItems(m_shortcuts.GetList());
}

bool TForm8::FormKeyDown(QKeyEvent *event)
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

void TForm8::SpeedButton1Click()
{
    const int line = ListBox1->currentRow();
    if (line >= 0 && ListBox1->currentItem()->isSelected())
        delete ListBox1->takeItem(line);
}

void TForm8::SpeedButton2Click()
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines << ListBox1->item(i)->text();
    m_shortcuts.SetList(lines);
    accept();
}

} // namespace lumipane
