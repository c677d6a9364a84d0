#pragma once

#include <QDialog>

class QKeyEvent;
class QToolButton;

namespace lumipane {

class DirectoryList;
class VolumeBox;
class DirectoryShortcuts;
class Prompts;

// The add-shortcut dialog: the directory open in its list becomes a new shortcut.
class AddShortcutDialog : public QDialog
{
    Q_OBJECT
public:
    AddShortcutDialog(DirectoryShortcuts &shortcuts, Prompts &prompts, QWidget *parent = nullptr);

public slots:
    // Adds the directory open in the list as a shortcut and closes the dialog accepted.
    void confirm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool cancelOnEscape(QKeyEvent *event);

    DirectoryShortcuts &m_shortcuts;
    DirectoryList *m_directoryList;
    VolumeBox *m_volumeBox;
    QToolButton *m_okButton;
    QToolButton *m_cancelButton;
};

} // namespace lumipane
