#include "setup/setup_wizard.h"

#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "setup/folder_chooser.h"
#include "setup/gauge.h"
#include "setup/install_folder.h"
#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "shared/files/file_names.h"
#include "shared/files/native_names.h"
#include "shared/text/paragraphs.h"

namespace setup {

namespace {

const QString ExitQuestion = QStringLiteral("Are you sure you want to exit setup?");
constexpr int GaugeMaximum = 4;

QLabel *addLabel(QVBoxLayout *layout, const QString &text, bool wrapped = false)
{
    auto *label = new QLabel(text);
    label->setWordWrap(wrapped);
    layout->addWidget(label);
    return label;
}

// A control named for tests, added to a layout.
template <typename Control, typename... Caption>
Control *addControl(QLayout *layout, const char *name, const Caption &...caption)
{
    auto *control = new Control(caption...);
    control->setObjectName(QLatin1String(name));
    layout->addWidget(control);
    return control;
}

// The busy cursor for the life of the object.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

SetupWizard::SetupWizard(lumipane::Prompts &prompts, const InstallationPlaces &places,
    const QString &defaultFolder, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
            | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_prompts(prompts)
    , m_places(places)
    , m_defaultFolder(defaultFolder)
    , m_programFolder(defaultFolder)
{
    setObjectName(QStringLiteral("setupWizard"));
    setWindowTitle(QStringLiteral("Lumipane Setup"));

    auto *sidePicture = new QLabel;
    sidePicture->setObjectName(QStringLiteral("sidePicture"));
    sidePicture->setPixmap(QPixmap(QStringLiteral(":/setup/side_picture.svg")));
    sidePicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture is larger than its place and is cut, not scaled.
    sidePicture->setFixedSize(121, 225);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    // One size for every page: the window keeps its size while the user walks through them.
    m_pages->setFixedSize(340, 265);
    m_pages->addWidget(makeWelcomePage());
    m_pages->addWidget(makeFolderPage());
    m_pages->addWidget(makeOptionsPage());
    m_pages->addWidget(makeLicencePage());
    m_pages->addWidget(makeResultPage());

    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch();
    m_backButton = addControl<QPushButton>(buttons, "backButton", QStringLiteral("< &Back"));
    m_nextButton = addControl<QPushButton>(buttons, "nextButton", QStringLiteral("&Next >"));
    buttons->addSpacing(9);
    m_cancelButton = addControl<QPushButton>(buttons, "cancelButton", QStringLiteral("Cancel"));
    m_backButton->setEnabled(false);
    // Enter presses the button that has the focus, as it does in the desktop's dialogs.
    for (QPushButton *button : { m_backButton, m_nextButton, m_cancelButton })
        button->setAutoDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(sidePicture, 0, Qt::AlignTop);
    top->addSpacing(7);
    top->addWidget(m_pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 9);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(separator);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_folderChooser = new FolderChooser(prompts, this);

    lumipane::connectReported(
        prompts, m_pages, &QStackedWidget::currentChanged, this, &SetupWizard::showPageState);
    lumipane::connectReported(
        prompts, m_backButton, &QPushButton::clicked, this, &SetupWizard::goBack);
    lumipane::connectReported(
        prompts, m_nextButton, &QPushButton::clicked, this, &SetupWizard::goNext);
    lumipane::connectReported(
        prompts, m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

QWidget *SetupWizard::makeWelcomePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *welcome = addLabel(layout,
        QStringLiteral("Welcome to Lumipane Setup. The setup process is not "
                       "complicated. It is designed to help you not confuse "
                       "you."),
        true);
    QFont bold = welcome->font();
    bold.setBold(true);
    welcome->setFont(bold);
    layout->addSpacing(12);
    addLabel(layout, QStringLiteral("Steps you will go thru: "));
    addLabel(
        layout, QStringLiteral("1 - Find a directory where you want to install Lumipane"), true);
    addLabel(
        layout, QStringLiteral("2 - Decide if you want desktop links and menu shortcuts"), true);
    addLabel(
        layout, QStringLiteral("3 - Curse the other setup programs for being so annoying"), true);
    layout->addStretch();
    return page;
}

QWidget *SetupWizard::makeFolderPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    addLabel(layout,
        QStringLiteral("This is the directory/folder where the program will be installed."), true);
    addLabel(layout,
        QStringLiteral("Note: If you don't know what this means, just use the default value"),
        true);
    layout->addSpacing(12);
    addLabel(layout, QStringLiteral("Program Folder: "));
    m_folderEdit = addControl<QLineEdit>(layout, "folderEdit");
    auto *browse = new QHBoxLayout;
    browse->addStretch();
    auto *browseButton = addControl<QPushButton>(browse, "browseButton", QStringLiteral("B&rowse"));
    layout->addLayout(browse);
    layout->addStretch();
    lumipane::connectReported(
        m_prompts, browseButton, &QPushButton::clicked, this, &SetupWizard::browseForFolder);
    return page;
}

QWidget *SetupWizard::makeOptionsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    addLabel(layout, QStringLiteral("Final step is to choose your links and shortcuts"), true);
    layout->addSpacing(12);
    m_programGroupBox = addControl<QCheckBox>(
        layout, "programGroupBox", QStringLiteral("&Program group in Start menu"));
    m_desktopLinkBox
        = addControl<QCheckBox>(layout, "desktopLinkBox", QStringLiteral("Shortcut on &Desktop"));
    m_programGroupBox->setChecked(true);
    m_desktopLinkBox->setChecked(true);
    layout->addStretch();
    return page;
}

QWidget *SetupWizard::makeLicencePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    addLabel(layout, QStringLiteral("License Agreement: "));
    auto *licence = addControl<QPlainTextEdit>(layout, "licenceText");
    QFile terms(QStringLiteral(":/DatFile/License"));
    if (terms.open(QIODevice::ReadOnly))
        licence->setPlainText(lumipane::unwrappedParagraphs(QString::fromUtf8(terms.readAll())));
    licence->setReadOnly(true);
    licence->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_agreeButton = addControl<QRadioButton>(layout, "agreeButton", QStringLiteral("I &Agree"));
    m_disagreeButton
        = addControl<QRadioButton>(layout, "disagreeButton", QStringLiteral("I &Disagree"));
    return page;
}

QWidget *SetupWizard::makeResultPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_statusLabel = addControl<QLabel>(layout, "statusLabel");
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setWordWrap(true);
    m_gauge = addControl<Gauge>(layout, "gauge");
    m_gauge->setRange(0, GaugeMaximum);
    m_gauge->setValue(0);
    layout->addStretch();
    return page;
}

int SetupWizard::page() const
{
    return m_pages->currentIndex();
}

void SetupWizard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_pages->setCurrentIndex(WelcomePage);
    m_programFolder = m_defaultFolder;
    m_closedWithOk = false;
    setWindowTitle(QStringLiteral("Lumipane v3.2 Setup"));
}

bool SetupWizard::event(QEvent *event)
{
    // Next takes the focus when the wizard is activated from within the program (its first
    // showing, a box or the folder chooser closing), never when the desktop comes back to it
    // from another program: the user types on where they left off.
    if (event->type() == QEvent::WindowDeactivate)
        m_leftForAnotherProgram = !QApplication::activeWindow();
    else if (event->type() == QEvent::WindowActivate
        && !std::exchange(m_leftForAnotherProgram, false))
        m_nextButton->setFocus();
    return QWidget::event(event);
}

void SetupWizard::keyPressEvent(QKeyEvent *event)
{
    // Esc is the Cancel button, while that is enabled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton->isEnabled())
            m_cancelButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SetupWizard::closeEvent(QCloseEvent *event)
{
    if (!m_closedWithOk && m_prompts.confirm(ExitQuestion) == lumipane::PromptButton::No)
        event->ignore();
    else
        event->accept();
}

void SetupWizard::showPageState(int page)
{
    switch (page) {
    case WelcomePage:
        setWindowTitle(QStringLiteral("Lumipane v3.2 Setup"));
        m_backButton->setEnabled(false);
        break;
    case FolderPage:
        setWindowTitle(QStringLiteral("Step 1 - Choose a program folder"));
        m_backButton->setEnabled(true);
        m_nextButton->setText(QStringLiteral("&Next >"));
        break;
    case OptionsPage:
        setWindowTitle(QStringLiteral("Step 2 - Options"));
        break;
    case LicencePage:
        setWindowTitle(QStringLiteral("Done"));
        m_nextButton->setText(QStringLiteral("&Next >"));
        break;
    case ResultPage:
        m_nextButton->setText(QStringLiteral("&OK"));
        break;
    }
}

void SetupWizard::goBack()
{
    // Back from a failed installation lets the user run it again.
    m_nextButton->setEnabled(true);
    m_pages->setCurrentIndex(page() - 1);
}

void SetupWizard::goNext()
{
    m_gauge->setMaximum(GaugeMaximum);
    switch (page()) {
    case WelcomePage:
        m_folderEdit->setText(m_programFolder);
        m_pages->setCurrentIndex(FolderPage);
        break;
    case FolderPage:
        confirmFolder();
        break;
    case OptionsPage:
        m_wantGroup = m_programGroupBox->isChecked();
        m_wantDesktopLink = m_desktopLinkBox->isChecked();
        m_pages->setCurrentIndex(LicencePage);
        break;
    case LicencePage:
        if (m_agreeButton->isChecked())
            runInstallation();
        else if (m_disagreeButton->isChecked())
            close();
        break;
    case ResultPage:
        m_closedWithOk = true;
        close();
        break;
    }
}

void SetupWizard::confirmFolder()
{
    const QString text = m_folderEdit->text();
    if (isBlankFolderText(text))
        return;
    const QString folder = typedFolder(text, m_places.homeFolder);
    if (!lumipane::isDirectory(folder)
        && m_prompts.confirm(QStringLiteral("Folder does not exist. Do you want to create it?"))
            == lumipane::PromptButton::No)
        return;
    // The folder is made by the installation itself.
    m_programFolder = lumipane::withTrailingSeparator(folder);
    m_pages->setCurrentIndex(OptionsPage);
}

void SetupWizard::browseForFolder()
{
    m_folderChooser->exec();
    if (m_folderChooser->chosen())
        m_folderEdit->setText(m_folderChooser->selectedFolder());
}

void SetupWizard::runInstallation()
{
    m_cancelButton->setEnabled(false);
    m_backButton->setEnabled(false);
    m_nextButton->setEnabled(false);
    m_gauge->setValue(0);
    m_gauge->show();
    m_pages->setCurrentIndex(ResultPage);
    InstallationResult result;
    {
        BusyCursor busy;
        result
            = installViewer({ m_programFolder, m_wantDesktopLink, m_wantGroup }, m_places, *this);
    }
    m_gauge->hide();
    if (result.installed) {
        m_nextButton->setEnabled(true);
        m_nextButton->setFocus();
        return;
    }
    m_prompts.error(result.error);
    m_cancelButton->setEnabled(true);
    m_backButton->setEnabled(true);
    m_gauge->setValue(0);
    showStatus(QStringLiteral("Please try again"));
}

void SetupWizard::showStatus(const QString &text)
{
    m_statusLabel->setText(text);
    // The installation runs without returning to the event loop.
    m_statusLabel->repaint();
}

void SetupWizard::showProgress(int value)
{
    m_gauge->setValue(std::min(value, m_gauge->maximum()));
}

} // namespace setup
