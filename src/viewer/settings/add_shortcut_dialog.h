#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QToolButton;

namespace lumipane {

class DirectoryList;
class VolumeBox;
class DirectoryShortcuts;

// The add-shortcut dialog: the directory open in its list becomes a new shortcut.
class AddShortcutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AddShortcutDialog(DirectoryShortcuts &shortcuts, QWidget *parent = nullptr);

    bool FormKeyDown(QKeyEvent *event);
    void SpeedButton2Click();
    void SpeedButton1Click();

    QLabel *Label1;
    DirectoryList *DirectoryListBox1;
    VolumeBox *DriveComboBox1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DirectoryShortcuts &m_shortcuts;
};

} // namespace lumipane
