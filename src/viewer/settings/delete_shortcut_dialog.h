#pragma once

#include <QDialog>

class QKeyEvent;
class QListWidget;
class QToolButton;

namespace lumipane {

class DirectoryShortcuts;
class Prompts;

// The delete-shortcut dialog: lines are removed from a working copy, applied on "&Close  " or Esc.
class DeleteShortcutDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteShortcutDialog(
        DirectoryShortcuts &shortcuts, Prompts &prompts, QWidget *parent = nullptr);

public slots:
    // Removes the selected line from the working copy, leaving no line selected; the shortcuts
    // change on closing.
    void deleteSelectedShortcut();
    // Makes the shortcuts the lines left and closes the dialog.
    void applyAndClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool deleteOrCloseOnKey(QKeyEvent *event);

    DirectoryShortcuts &m_shortcuts;
    QListWidget *m_shortcutList;
    QToolButton *m_deleteButton;
    QToolButton *m_closeButton;
};

} // namespace lumipane
