#pragma once

#include <QDialog>

#include "viewer/slideshow/show_file_editor.h"

class QLabel;
class QPushButton;

namespace lumipane {

class ChoiceList;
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

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void newShow();
    void loadShow();
    void saveShow();
    void editPreferences();
    void addPicture();
    void addSelectedFiles();
    // Shows the clicked entry in full and lists the other files of its directory.
    void showCurrentEntry();

private:
    // An empty show with the default preferences, as every opening of the window begins.
    void startEmptyShow();
    void refreshShowList();
    // False when the user kept the window open.
    bool askToSaveBeforeClosing();

    Prompts &m_prompts;
    ShowPrefsDialog *m_preferences = nullptr;
    ShowFileEditor m_editor;
    QPushButton *m_newButton;
    QPushButton *m_loadButton;
    QPushButton *m_saveButton;
    QPushButton *m_preferencesButton;
    QPushButton *m_addPictureButton;
    QPushButton *m_addSelectedButton;
    ChoiceList *m_showList;
    FileList *m_directoryFiles;
    QLabel *m_selectedEntry;
};

} // namespace lumipane
