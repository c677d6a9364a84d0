#include "viewer/shell/open_directory_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/icons.h"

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

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK   "));
    SpeedButton1->setIcon(ThemedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("&Cancel "));
    SpeedButton2->setIcon(ThemedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    for (QToolButton *button : { SpeedButton1, SpeedButton2 }) {
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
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

    Edit1->installEventFilter(this);
    SpeedButton1->installEventFilter(this);
    SpeedButton2->installEventFilter(this);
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

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}

void TForm2::showEvent(QShowEvent *event)
{
    Tag = 0;
    Edit1->setFocus();
    QDialog::showEvent(event);
}

} // namespace lumipane
