#pragma once

#include <QDialog>

class QPushButton;

namespace lumipane {
class DirectoryList;
class Prompts;
} // namespace lumipane

namespace setup {

// Picks a folder from the folder tree, starting at the root each time it is shown. Closed by
// its close box, it keeps the result of its earlier use.
class FolderChooser : public QDialog
{
    Q_OBJECT
public:
    explicit FolderChooser(lumipane::Prompts &prompts, QWidget *parent = nullptr);
    // True when its last use ended with OK (or a close box after one that did).
    bool chosen() const { return m_chosen; }
    QString selectedFolder() const { return m_selectedFolder; }

public slots:
    void choose();
    void cancelChoice();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    lumipane::DirectoryList *m_directoryList;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    bool m_chosen = false;
    QString m_selectedFolder;
};

} // namespace setup
