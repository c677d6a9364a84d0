#pragma once

#include <functional>
#include <memory>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QToolButton;

namespace lumipane {

class Prompts;

// The print dialog: printer, copies and orientation, kept on the one printer the job uses.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintDialog(Prompts &prompts, QWidget *parent = nullptr);
    ~PrintDialog() override;

    // The printer of every job, made at first use; the dialog's choices are applied to it.
    QPrinter &printer();
    // What the preview shows: the page that printing will paint on the given printer.
    void setPagePainter(std::function<void(QPrinter &)> paintPage)
    {
        m_paintPage = std::move(paintPage);
    }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillPrinterList();
    void choosePrinter(int index);
    // Hands the copy count and the orientation to a printer.
    void applyOptions(QPrinter &printer) const;
    void confirm();
    void showPreview();

    Prompts &m_prompts;
    std::unique_ptr<QPrinter> m_printer;
    std::function<void(QPrinter &)> m_paintPage;
    QComboBox *m_printerList;
    QLabel *m_currentPrinterLabel;
    QLineEdit *m_copiesEdit;
    QRadioButton *m_portraitButton;
    QRadioButton *m_landscapeButton;
    QToolButton *m_printButton;
    QToolButton *m_cancelButton;
    QToolButton *m_previewButton;
};

} // namespace lumipane
