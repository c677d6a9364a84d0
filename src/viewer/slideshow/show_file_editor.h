#pragma once

#include <QString>
#include <QStringList>

namespace lumipane {

class Prompts;
class ShowPrefs;

// The state and operations of the show file editor: the show list, the file it came from, and
// whether it has unsaved changes. The preferences are the shared ones.
class ShowFileEditor
{
public:
    ShowFileEditor(ShowPrefs &prefs, Prompts &prompts);

    const QStringList &showList() const { return m_showList; }
    const QString &showFileName() const { return m_showFileName; }
    bool isModified() const { return m_modified; }
    void setModified() { m_modified = true; }

    void resetEditor();
    // When modified, asks whether to save first. False when the user cancelled; a failed write
    // is raised.
    bool askToSave();
    // Saves under showFileName, asking for a name first when there is none and before replacing
    // a file. Raises FileCreateError when the file cannot be written.
    void saveShow();
    // Reads a show file; errors are reported and what was read before them is kept.
    void loadShow(const QString &path);
    // Appends pictures to the show.
    void addPictures(const QStringList &paths);

private:
    ShowPrefs &m_prefs;
    Prompts &m_prompts;
    QStringList m_showList;
    QString m_showFileName;
    bool m_modified = false;
};

} // namespace lumipane
