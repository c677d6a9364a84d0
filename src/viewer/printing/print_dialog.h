#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "viewer/printing/print_layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QToolButton;

namespace lumipane {

class Prompts;

// The print dialog: printer, copies and orientation, kept on the one printer the job uses. Besides
// the installed printers the list offers a PDF file, whose name is asked for on Print.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    // The printer list's entry for printing into a PDF file.
    static const QString PdfFileChoice;

    explicit PrintDialog(Prompts &prompts, QWidget *parent = nullptr);
    ~PrintDialog() override;

    // The printer of every job, made at first use; the dialog's choices are applied to it.
    QPrinter &printer();
    // What the preview shows: the page that printing will paint on the given printer.
    void setPagePainter(std::function<void(QPrinter &, PageFit)> paintPage)
    {
        m_paintPage = std::move(paintPage);
    }
    // The name first offered for a PDF file.
    void setSuggestedPdfName(const QString &path) { m_suggestedPdfName = path; }
    // Whether a picture larger than the page is shrunk to fit it.
    PageFit pageFit() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillPrinterList();
    void choosePrinter(int index);
    bool pdfFileChosen() const;
    // Asks where the PDF file goes; false when the user gave no name or kept the file there.
    bool choosePdfFile();
    // Hands the copy count and the orientation to a printer.
    void applyOptions(QPrinter &printer) const;
    void confirm();
    void showPreview();

    Prompts &m_prompts;
    std::unique_ptr<QPrinter> m_printer;
    std::function<void(QPrinter &, PageFit)> m_paintPage;
    QString m_suggestedPdfName;
    QComboBox *m_printerList;
    QLabel *m_currentPrinterLabel;
    QLineEdit *m_copiesEdit;
    QRadioButton *m_portraitButton;
    QRadioButton *m_landscapeButton;
    QCheckBox *m_fitToPageBox;
    QToolButton *m_printButton;
    QToolButton *m_cancelButton;
    QToolButton *m_previewButton;
};

} // namespace lumipane
