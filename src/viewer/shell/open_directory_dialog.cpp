#include "viewer/shell/open_directory_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/flat_button.h"
#include "shared/icons.h"
#include "shared/key_preview.h"

namespace lumipane {

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Open Directory...."));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("&Type in a path: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFrame(false);
    Edit1->setMinimumWidth(261);
    Label1->setBuddy(Edit1);

    SpeedButton1 = MakeFlatButton("SpeedButton1", QStringLiteral("&OK   "),
                                  ThemedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), this);
    SpeedButton2 = MakeFlatButton("SpeedButton2", QStringLiteral("&Cancel "),
                                  ThemedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton),
                                  this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm2::SpeedButton2Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
    resize(269, 81);

    InstallKeyPreview(this, [this](QKeyEvent *event) { return FormKeyDown(event->key()); });
}

void TForm2::SpeedButton1Click()
{
    if (Edit1->text().isEmpty())
        return;
    OpenDirectoryPath = Edit1->text();
    Edit1->clear();
    Tag = 1;
    accept();
}

void TForm2::SpeedButton2Click()
{
    Tag = 0;
    reject();
}

bool TForm2::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton1Click();
        return true;
    case Qt::Key_Escape:
        Tag = 0;
        reject();
        return true;
    default:
        return false;
    }
}

void TForm2::showEvent(QShowEvent *event)
{
    Tag = 0;
    Edit1->setFocus();
    QDialog::showEvent(event);
}

} // namespace lumipane
