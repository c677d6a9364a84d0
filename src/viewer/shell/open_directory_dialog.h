#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace lumipane {

// The dialog in which the user types the path of a directory to open.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // 1 when a path was entered, 0 otherwise.
    int Tag = 0;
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
