#include "viewer/printing/about_dialog.h"

#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "shared/text/color_text.h"
#include "shared/text/paragraphs.h"
#include "shared/widgets/key_preview.h"
#include "viewer/printing/print_layout.h"

namespace lumipane {

const QString AuthorMailAddress = QStringLiteral("lumipane-developers@example.org");

namespace {

QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColor(QLabel *label, const char *colorName)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
        colorToQColor(stringToColor(QLatin1String(colorName)), label->palette()));
    label->setPalette(palette);
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    setMouseTracking(true);

    auto *titleLabel = makeLabel("titleLabel", ProductTitle, this);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(27);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    auto *authorLabel
        = makeLabel("authorLabel", QStringLiteral("Author: the Lumipane developers"), this);
    QFont bold = authorLabel->font();
    bold.setBold(true);
    authorLabel->setFont(bold);
    auto *rightsLabel = makeLabel("rightsLabel",
        QStringLiteral("Copyright (c) 2026 the Lumipane developers. MIT licence."), this);

    auto *creditsGroup = new QGroupBox(QStringLiteral("Developer Info"), this);
    creditsGroup->setObjectName(QStringLiteral("creditsGroup"));
    auto *programmersLabel = makeLabel("programmersLabel",
        QStringLiteral("Programming: the Lumipane developers, with Qt "
                       "by The Qt Company and its contributors."),
        creditsGroup);
    programmersLabel->setWordWrap(true);
    auto *testersLabel = makeLabel(
        "testersLabel", QStringLiteral("Beta testing: the Lumipane users."), creditsGroup);
    auto *creditsLayout = new QVBoxLayout(creditsGroup);
    creditsLayout->addWidget(programmersLabel);
    creditsLayout->addWidget(testersLabel);

    auto *licenseLabel = makeLabel("licenseLabel", QStringLiteral("License Agreement: "), this);
    m_licenseText = new QPlainTextEdit(this);
    m_licenseText->setObjectName(QStringLiteral("licenseText"));
    m_licenseText->setReadOnly(true);
    m_licenseText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_newsLabel = makeLabel("newsLabel",
        QStringLiteral("If you want to check whether a newer version is avaiable, or if "
                       "you have a bug or a suggestion, e-mail the author at: "),
        this);
    m_newsLabel->setWordWrap(true);
    m_newsLabel->setAlignment(Qt::AlignHCenter);
    m_newsLabel->setMouseTracking(true);
    m_mailLink = makeLabel("mailLink", AuthorMailAddress, this);
    QFont underlined = m_mailLink->font();
    underlined.setUnderline(true);
    m_mailLink->setFont(underlined);
    m_mailLink->setMouseTracking(true);
    setTextColor(m_mailLink, "clActiveCaption");

    auto *layout = new QVBoxLayout(this);
    for (QLabel *label : { titleLabel, authorLabel, rightsLabel })
        layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addWidget(creditsGroup);
    layout->addWidget(licenseLabel);
    layout->addWidget(m_licenseText, 1);
    layout->addWidget(m_newsLabel);
    layout->addWidget(m_mailLink, 0, Qt::AlignHCenter);
    setFixedSize(398, 391);

    installEnterAndEscape(
        this, [this] { accept(); }, [this] { accept(); });
}

void AboutDialog::showEvent(QShowEvent *event)
{
    loadLicense();
    QDialog::showEvent(event);
}

void AboutDialog::loadLicense()
{
    QFile license(QStringLiteral(":/DatFile/License"));
    license.open(QIODevice::ReadOnly | QIODevice::Text);
    // The box wraps each paragraph to its own width, as the installer's licence page does.
    m_licenseText->setPlainText(unwrappedParagraphs(QString::fromUtf8(license.readAll())));
}

void AboutDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over the labels reach the window too; only the link, the line before it and the
    // background itself change the link's look.
    const QWidget *under = childAt(event->position().toPoint());
    if (under == m_mailLink)
        setLinkLit(true);
    else if (!under || under == m_newsLabel)
        setLinkLit(false);
    QDialog::mouseMoveEvent(event);
}

void AboutDialog::mousePressEvent(QMouseEvent *event)
{
    // Taking the press makes the release come here, where a click on the link is told.
    event->accept();
}

void AboutDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == m_mailLink)
        writeMail();
}

void AboutDialog::setLinkLit(bool lit)
{
    setCursor(lit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setTextColor(m_mailLink, lit ? "clHighlightText" : "clWindowText");
}

void AboutDialog::writeMail()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + AuthorMailAddress));
}

} // namespace lumipane
