#include "viewer/shell/open_directory_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/errors/report_errors.h"
#include "shared/widgets/flat_button.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/key_preview.h"

namespace lumipane {

OpenDirectoryDialog::OpenDirectoryDialog(Prompts &prompts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("openDirectoryDialog"));
    setWindowTitle(QStringLiteral("Open Directory...."));
    setModal(true);

    m_pathLabel = new QLabel(QStringLiteral("&Type in a path: "), this);
    m_pathLabel->setObjectName(QStringLiteral("pathLabel"));
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setObjectName(QStringLiteral("pathEdit"));
    m_pathEdit->setFrame(false);
    m_pathEdit->setMinimumWidth(261);
    m_pathLabel->setBuddy(m_pathEdit);

    m_okButton = makeFlatButton("okButton", QStringLiteral("&OK   "),
        themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), this);
    m_cancelButton = makeFlatButton("cancelButton", QStringLiteral("&Cancel "),
        themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), this);
    connectReported(
        prompts, m_okButton, &QToolButton::clicked, this, &OpenDirectoryDialog::confirm);
    connectReported(
        prompts, m_cancelButton, &QToolButton::clicked, this, &OpenDirectoryDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pathLabel);
    layout->addWidget(m_pathEdit);
    layout->addLayout(buttons);
    resize(269, 81);

    installEnterAndEscape(
        this, [this] { confirm(); }, [this] { reject(); });
}

void OpenDirectoryDialog::confirm()
{
    if (m_pathEdit->text().isEmpty())
        return;
    m_directoryPath = m_pathEdit->text();
    m_pathEdit->clear();
    accept();
}

void OpenDirectoryDialog::showEvent(QShowEvent *event)
{
    m_directoryPath.clear();
    setResult(QDialog::Rejected);
    m_pathEdit->setFocus();
    QDialog::showEvent(event);
}

} // namespace lumipane
