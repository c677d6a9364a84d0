#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace lumipane {

// The dialog in which the user types the path of a directory to open.
class OpenDirectoryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OpenDirectoryDialog(QWidget *parent = nullptr);
    // The path as typed; the main window empties it before showing the dialog.
    QString OpenDirectoryPath;

    QLabel *Label1;
    QLineEdit *Edit1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;

    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The form sees keys before its controls; true when the key was its own.
    bool FormKeyDown(int key);
};

} // namespace lumipane
