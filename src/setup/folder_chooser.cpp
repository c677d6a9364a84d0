#include "setup/folder_chooser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/errors/errors.h"
#include "shared/errors/report_errors.h"
#include "shared/widgets/file_system_controls.h"

namespace setup {

FolderChooser::FolderChooser(lumipane::Prompts &prompts, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
            | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("folderChooser"));
    setWindowTitle(QStringLiteral("Select Directory"));
    auto *prompt = new QLabel(QStringLiteral("Select a directory: "), this);
    m_directoryList = new lumipane::DirectoryList(prompts, this);
    m_directoryList->setObjectName(QStringLiteral("directoryList"));
    // The folder offered first, ~/.local/share/Lumipane, lies below a hidden one.
    m_directoryList->setShowsHiddenFolders(true);
    m_directoryList->setMinimumSize(260, 280);
    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    lumipane::connectReported(
        prompts, m_okButton, &QPushButton::clicked, this, &FolderChooser::choose);
    lumipane::connectReported(
        prompts, m_cancelButton, &QPushButton::clicked, this, &FolderChooser::cancelChoice);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_directoryList);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FolderChooser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    try {
        m_directoryList->setDirectory(QStringLiteral("/"));
    } catch (const lumipane::Exception &) {
        // The list shows where it was; the user can still walk from there.
        m_directoryList->ensureListed();
    }
}

void FolderChooser::keyPressEvent(QKeyEvent *event)
{
    // Esc is the Cancel button; the close box alone leaves the earlier result.
    if (event->key() == Qt::Key_Escape) {
        cancelChoice();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FolderChooser::choose()
{
    m_selectedFolder = m_directoryList->directory();
    m_chosen = true;
    accept();
}

void FolderChooser::cancelChoice()
{
    m_chosen = false;
    reject();
}

} // namespace setup
