#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QToolButton;

namespace lumipane {

class DirectoryListBox;
class DriveComboBox;
class TShortcuts;

// The add-shortcut dialog: the directory open in its list becomes a new shortcut.
class TForm7 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm7(TShortcuts &shortcuts, QWidget *parent = nullptr);

    // 1 after a shortcut was added, 0 otherwise.
    int Tag = 0;

    bool FormKeyDown(QKeyEvent *event);
    void SpeedButton2Click();
    void SpeedButton1Click();
    // The close box and Esc count as cancel.
    void reject() override;

    QLabel *Label1;
    DirectoryListBox *DirectoryListBox1;
    DriveComboBox *DriveComboBox1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TShortcuts &m_shortcuts;
};

} // namespace lumipane
