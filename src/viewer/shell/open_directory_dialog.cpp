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

OpenDirectoryDialog::OpenDirectoryDialog(QWidget *parent)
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

    SpeedButton1 = makeFlatButton("SpeedButton1", QStringLiteral("&OK   "),
                                  themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), this);
    SpeedButton2 = makeFlatButton("SpeedButton2", QStringLiteral("&Cancel "),
                                  themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton),
                                  this);
    connect(SpeedButton1, &QToolButton::clicked, this, &OpenDirectoryDialog::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &OpenDirectoryDialog::SpeedButton2Click);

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

    installKeyPreview(this, [this](QKeyEvent *event) { return FormKeyDown(event->key()); });
}

void OpenDirectoryDialog::SpeedButton1Click()
{
    if (Edit1->text().isEmpty())
        return;
    OpenDirectoryPath = Edit1->text();
    Edit1->clear();
    accept();
}

void OpenDirectoryDialog::SpeedButton2Click()
{
    reject();
}

bool OpenDirectoryDialog::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton1Click();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

void OpenDirectoryDialog::showEvent(QShowEvent *event)
{
    setResult(QDialog::Rejected);
    Edit1->setFocus();
    QDialog::showEvent(event);
}

} // namespace lumipane
