/*
 * Collects the choices for one print job on a printer object the dialog owns. Each showing
 * rebuilds the printer list, and picking an entry switches that object between a real printer and
 * PDF output at once, while copies and orientation reach it only on confirmation. The preview
 * works on a second printer and, when its Print is chosen, hands its page layout back and goes
 * through the same confirmation. Whether the job goes to a PDF file is recorded only as the
 * printer object's output format.
 */
#include "viewer/printing/print_dialog.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "shared/widgets/flat_button.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/key_preview.h"
#include "viewer/printing/picture_printing.h"
#include "viewer/printing/print_layout.h"

namespace lumipane {

const QString PrintDialog::PdfFileChoice = QStringLiteral("Print to PDF File");

namespace {

// The parent owns the label, so callers need only a plain pointer.
QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

PrintDialog::PrintDialog(Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("printDialog"));
    setWindowTitle(QStringLiteral("Print"));
    setModal(true);

    auto *printerGroup = new QGroupBox(QStringLiteral("Printer Selection"), this);
    printerGroup->setObjectName(QStringLiteral("printerGroup"));
    auto *availableLabel = makeLabel("availableLabel", QStringLiteral("Available: "), printerGroup);
    availableLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_printerList = new QComboBox(printerGroup);
    m_printerList->setObjectName(QStringLiteral("printerList"));
    m_printerList->setEditable(false);
    auto *selectedLabel
        = makeLabel("selectedLabel", QStringLiteral("Currently Selected: "), printerGroup);
    selectedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_currentPrinterLabel = makeLabel("currentPrinterLabel", QString(), printerGroup);
    // A printer's name is shown letter for letter; the default format would render a name that
    // looks like markup as rich text.
    m_currentPrinterLabel->setTextFormat(Qt::PlainText);
    auto *printerLayout = new QGridLayout(printerGroup);
    printerLayout->addWidget(availableLabel, 0, 0);
    printerLayout->addWidget(m_printerList, 0, 1);
    printerLayout->addWidget(selectedLabel, 1, 0);
    printerLayout->addWidget(m_currentPrinterLabel, 1, 1);
    printerLayout->setColumnStretch(1, 1);

    auto *optionsGroup = new QGroupBox(QStringLiteral("Print Options"), this);
    optionsGroup->setObjectName(QStringLiteral("optionsGroup"));
    auto *copiesLabel
        = makeLabel("copiesLabel", QStringLiteral("Number of &Copies: "), optionsGroup);
    m_copiesEdit = new QLineEdit(QStringLiteral("1"), optionsGroup);
    m_copiesEdit->setObjectName(QStringLiteral("copiesEdit"));
    m_copiesEdit->setFrame(false);
    m_copiesEdit->setMaximumWidth(48);
    // The buddy is what makes the ampersand in the label's text an access key.
    copiesLabel->setBuddy(m_copiesEdit);
    auto *divider = new QFrame(optionsGroup);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    auto *orientationLabel
        = makeLabel("orientationLabel", QStringLiteral("Orientation: "), optionsGroup);
    // The two radio buttons share a parent, which makes them exclude each other: checking one
    // clears the other, and confirm and showPreview count on that.
    m_portraitButton = new QRadioButton(QStringLiteral("Po&rtrait"), optionsGroup);
    m_portraitButton->setObjectName(QStringLiteral("portraitButton"));
    m_portraitButton->setChecked(true);
    m_landscapeButton = new QRadioButton(QStringLiteral("&Landscape"), optionsGroup);
    m_landscapeButton->setObjectName(QStringLiteral("landscapeButton"));
    m_fitToPageBox = new QCheckBox(QStringLiteral("&Fit to page"), optionsGroup);
    m_fitToPageBox->setObjectName(QStringLiteral("fitToPageBox"));
    m_fitToPageBox->setToolTip(QStringLiteral("Shrink a picture larger than the page to fit it"));
    // Room the dialog gains goes after the copies box, which stays beside its label.
    auto *copiesRow = new QHBoxLayout;
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(m_copiesEdit);
    copiesRow->addStretch();
    auto *copiesLayout = new QVBoxLayout;
    copiesLayout->addLayout(copiesRow);
    copiesLayout->addWidget(m_fitToPageBox);
    copiesLayout->addStretch();
    auto *orientationLayout = new QVBoxLayout;
    orientationLayout->addWidget(orientationLabel);
    orientationLayout->addWidget(m_portraitButton);
    orientationLayout->addWidget(m_landscapeButton);
    auto *optionsLayout = new QHBoxLayout(optionsGroup);
    optionsLayout->addLayout(copiesLayout);
    optionsLayout->addWidget(divider);
    optionsLayout->addLayout(orientationLayout);

    m_previewButton = makeFlatButton("previewButton", QStringLiteral("Pre&view"),
        themedIcon(QStringLiteral("document-print-preview"), QStyle::SP_FileDialogContentsView),
        this);
    m_printButton = makeFlatButton("printButton", QStringLiteral("&Print   "),
        themedIcon(QStringLiteral("document-print"), QStyle::SP_DialogOkButton), this);
    m_cancelButton = makeFlatButton("cancelButton", QStringLiteral("&Cancel  "),
        themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previewButton);
    buttons->addStretch();
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addWidget(optionsGroup);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(369, 243);

    // QComboBox emits activated only for a pick by the user, so setCurrentIndex in fillPrinterList
    // does not run choosePrinter.
    connectReported(
        prompts, m_printerList, &QComboBox::activated, this, &PrintDialog::choosePrinter);
    connectReported(prompts, m_printButton, &QToolButton::clicked, this, &PrintDialog::confirm);
    connectReported(prompts, m_cancelButton, &QToolButton::clicked, this, &PrintDialog::reject);
    connectReported(
        prompts, m_previewButton, &QToolButton::clicked, this, &PrintDialog::showPreview);
    installEnterAndEscape(
        this, [this] { confirm(); }, [this] { reject(); });
    // Both claim Alt+C (eventFilter).
    copiesLabel->installEventFilter(this);
    m_cancelButton->installEventFilter(this);
}

PrintDialog::~PrintDialog() = default;

QPrinter &PrintDialog::printer()
{
    // Made at first use, so a system without printers or printing service costs nothing at start.
    if (!m_printer) {
        // With HighResolution the page is measured in the printer's dots, which printScale sets
        // against the screen's resolution.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // With no printer installed, the printer object is a PDF writer.
        usePrinter(*m_printer, m_printer->printerName());
    }
    return *m_printer;
}

void PrintDialog::showEvent(QShowEvent *event)
{
    // A dialog shown again would otherwise carry the result of its last run until it is closed.
    setResult(QDialog::Rejected);
    fillPrinterList();
    QDialog::showEvent(event);
}

bool PrintDialog::eventFilter(QObject *watched, QEvent *event)
{
    // "Number of &Copies: " and "&Cancel  " both claim Alt+C, which Qt then gives to neither:
    // it presses Cancel, as a button's access key goes before a label's.
    if (event->type() == QEvent::Shortcut) {
        // Returning true ends the event here, so the label does not move the focus to the copies
        // box and the button is not clicked a second time.
        m_cancelButton->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PrintDialog::fillPrinterList()
{
    // Goes first, so that the name looked up below is that of the replacement when the chosen
    // printer is gone and another is left.
    replaceRemovedPrinter(printer());
    m_printerList->clear();
    m_printerList->addItems(QPrinterInfo::availablePrinterNames());
    // The true stored with the entry marks it for choosePrinter, not its text, so an installed
    // printer of the same name would still be treated as a printer.
    m_printerList->addItem(PdfFileChoice, true);
    if (pdfFileChosen()) {
        // The PDF entry was added last: after three printers the count is 4 and its index 3.
        m_printerList->setCurrentIndex(m_printerList->count() - 1);
        m_currentPrinterLabel->setText(PdfFileChoice);
        return;
    }
    const QString current = printer().printerName();
    // Without an exact match findText gives -1, which leaves the list with nothing selected while
    // the label still shows the name.
    m_printerList->setCurrentIndex(
        m_printerList->findText(current, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    m_currentPrinterLabel->setText(current);
}

// Acts on the job's printer at once, so a choice made here stays even when the dialog is then
// cancelled.
void PrintDialog::choosePrinter(int index)
{
    // Installed printers were added without data, which reads as false.
    if (m_printerList->itemData(index).toBool()) {
        printer().setOutputFormat(QPrinter::PdfFormat);
        m_currentPrinterLabel->setText(PdfFileChoice);
        return;
    }
    const QString name = m_printerList->itemText(index);
    // A printer that went away since the list was filled is not chosen; the last choice stays.
    if (QPrinterInfo::printerInfo(name).isNull())
        return;
    printer().setOutputFormat(QPrinter::NativeFormat);
    // This also sets the new printer's default paper, replacing one taken over from an earlier
    // preview.
    usePrinter(printer(), name);
    // Read back from the printer object, so the label shows the name it holds rather than the one
    // picked.
    m_currentPrinterLabel->setText(printer().printerName());
}

bool PrintDialog::pdfFileChosen() const
{
    // Reads m_printer directly, because printer() would create the object; before its first use
    // the answer is false.
    return m_printer && m_printer->outputFormat() == QPrinter::PdfFormat;
}

// The printer's file name and the remembered suggestion change only after both questions are
// settled, so backing out of either leaves them as they were.
bool PrintDialog::choosePdfFile()
{
    const std::optional<QString> chosen = m_prompts.saveFile({ PdfFileChoice,
        QStringLiteral("PDF Files (*.pdf)|*.pdf"), QStringLiteral("pdf"), m_suggestedPdfName });
    if (!chosen)
        return false;
    if (QFileInfo::exists(*chosen)
        && m_prompts.confirm(QStringLiteral("File Exists. Overwrite it?")) != PromptButton::Yes)
        return false;
    printer().setOutputFileName(*chosen);
    // The next prompt starts from the path chosen last.
    m_suggestedPdfName = *chosen;
    return true;
}

PageFit PrintDialog::pageFit() const
{
    return m_fitToPageBox->isChecked() ? PageFit::Shrink : PageFit::Cut;
}

void PrintDialog::applyOptions(QPrinter &target) const
{
    // Text that is not a whole number counts as one copy: "2 " gives 2, "two" gives 1.
    target.setCopyCount(copyCountFromText(m_copiesEdit->text()));
    target.setPageOrientation(
        m_landscapeButton->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Prints nothing itself: it readies the printer object and accepts the dialog. Without a PDF name,
// or with overwriting declined, it returns early and the dialog stays open.
void PrintDialog::confirm()
{
    // A mnemonic clicks its radio button a moment after the key; Enter pressed in that moment
    // still gets the choice.
    for (QRadioButton *button : { m_portraitButton, m_landscapeButton }) {
        if (button->isDown())
            button->setChecked(true);
    }
    if (pdfFileChosen() && !choosePdfFile())
        return;
    applyOptions(printer());
    accept();
}

void PrintDialog::showPreview()
{
    // The preview has a printer of its own, so what is tried there changes no choice of the dialog
    // unless it is printed.
    QPrinter preview(QPrinter::HighResolution);
    usePrinter(preview, printer().printerName());
    // For a PDF file the job's own layout replaces the paper set so far. A layout carries an
    // orientation too, so it has to go in before applyOptions, which lets the radio buttons
    // decide.
    if (pdfFileChosen())
        preview.setPageLayout(printer().pageLayout());
    applyOptions(preview);
    QPrintPreviewDialog dialog(&preview, this);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // The preview asks for the page again whenever it has to be rebuilt, for example after its
    // orientation is changed; page is then the preview's printer. Without a page painter nothing
    // is drawn.
    connectReported(
        m_prompts, &dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *page) {
            if (m_paintPage)
                m_paintPage(*page, pageFit());
        });
    // The preview's own Print would open a print dialog of its own and print past this one and
    // its error reports: it is this dialog's Print, with the page as the preview shows it.
    bool printChosen = false;
    // The action is recognised by its text in Qt's own translation. If none matches, the preview
    // keeps its built-in Print.
    const QList<QAction *> actions = dialog.findChildren<QAction *>();
    const auto print = std::find_if(actions.cbegin(), actions.cend(),
        [](const QAction *action) { return action->text() == QPrintPreviewDialog::tr("Print"); });
    if (print != actions.cend()) {
        // The null slot cuts every connection from this action's trigger to the preview dialog;
        // otherwise the built-in handler would run beside the new one.
        QObject::disconnect(*print, &QAction::triggered, &dialog, nullptr);
        connectReported(m_prompts, *print, &QAction::triggered, &dialog, [&] {
            printChosen = true;
            dialog.accept();
        });
    }
    dialog.exec();
    // Closing the preview in another way drops its layout along with its printer.
    if (!printChosen)
        return;
    printer().setPageLayout(preview.pageLayout());
    // confirm() sets the orientation from the radio buttons, so they must follow the preview
    // first: a page turned to landscape there while Portrait was checked would otherwise be turned
    // back.
    const bool landscape = preview.pageLayout().orientation() == QPageLayout::Landscape;
    (landscape ? m_landscapeButton : m_portraitButton)->setChecked(true);
    confirm();
}

} // namespace lumipane
