#pragma once

#include <QDialog>

#include "viewer/slideshow/show_file_editor.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace lumipane {

class FileList;
class Prompts;
class ShowPrefsDialog;
class ShowPrefs;

// The show file editor: builds a list of pictures and saves it with the shared preferences as a
// slide-show file.
class ShowEditorWindow : public QDialog
{
    Q_OBJECT
public:
    ShowEditorWindow(ShowPrefs &prefs, Prompts &prompts, QWidget *parent = nullptr);
    // The preferences dialog is created after the editor.
    void setPreferencesDialog(ShowPrefsDialog *preferences) { m_preferences = preferences; }

    ShowFileEditor &editor() { return m_editor; }

    QGroupBox *GroupBox1;
    QPushButton *BitBtn5, *BitBtn3, *BitBtn2, *BitBtn4, *BitBtn6, *BitBtn1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QListWidget *ListBox1;
    FileList *FileListBox1;

    void FormShow();
    void BitBtn5Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void BitBtn1Click();
    void ListBox1Click();
    // False when the user kept the window open.
    bool FormClose();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void resetEditor();
    void showList();
    template<typename Body>
    void handle(Body &&body);

    Prompts &m_prompts;
    ShowPrefsDialog *m_preferences = nullptr;
    ShowFileEditor m_editor;
};

} // namespace lumipane
