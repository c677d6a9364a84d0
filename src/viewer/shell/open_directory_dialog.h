#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace lumipane {

class Prompts;

// The dialog in which the user types the path of a directory to open.
class OpenDirectoryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OpenDirectoryDialog(Prompts &prompts, QWidget *parent = nullptr);
    // The path as typed at the last OK; empty again each time the dialog shows.
    QString directoryPath() const { return m_directoryPath; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Takes a typed path; an empty edit leaves the dialog open.
    void confirm();

    QString m_directoryPath;
    QLabel *m_pathLabel;
    QLineEdit *m_pathEdit;
    QToolButton *m_okButton;
    QToolButton *m_cancelButton;
};

} // namespace lumipane
