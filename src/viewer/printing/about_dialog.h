#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace lumipane {

// The about box: product, author, credits, the licence terms and a mail link to the author.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void loadLicense();
    // The link's look: lit while the pointer is on it, plain once the pointer has left it.
    void setLinkLit(bool lit);
    void writeMail();

    QPlainTextEdit *m_licenseText;
    QLabel *m_newsLabel;
    QLabel *m_mailLink;
};

// The address the about box offers for mail to the authors.
extern const QString AuthorMailAddress;

} // namespace lumipane
