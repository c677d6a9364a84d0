#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QListWidget;
class QToolButton;

namespace lumipane {

class DirectoryShortcuts;

// The delete-shortcut dialog: lines are removed from a working copy, applied on "&Close  " or Esc.
class DeleteShortcutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DeleteShortcutDialog(DirectoryShortcuts &shortcuts, QWidget *parent = nullptr);

    void FormShow();
    bool FormKeyDown(QKeyEvent *event);
    void SpeedButton1Click();
    void SpeedButton2Click();

    QLabel *Label1;
    QListWidget *ListBox1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DirectoryShortcuts &m_shortcuts;
};

} // namespace lumipane
