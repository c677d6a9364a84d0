#pragma once

#include <QString>
#include <QStringList>

namespace lumipane {

class Prompts;
class TShowPrefRec;

// The state and operations of the show file editor: the show list, the file it came from, and
// whether it has unsaved changes. The preferences are the shared ones.
class ShowFileEditor
{
public:
    ShowFileEditor(TShowPrefRec &prefs, Prompts &prompts);

    const QStringList &Show() const { return m_Show; }
    const QString &ShowFileName() const { return m_ShowFileName; }
    bool Modified() const { return m_Modified; }
    void SetModified() { m_Modified = true; }

    void ResetEditor();
    // When modified, asks whether to save first. False when the user cancelled; a failed write
    // is raised.
    bool AskToSave();
    // Saves under ShowFileName, asking for a name first when there is none and before replacing
    // a file. Raises EFCreateError when the file cannot be written.
    void SaveShow();
    // Reads a show file; errors are reported and what was read before them is kept.
    void LoadShow(const QString &path);
    // Appends pictures to the show.
    void AddPictures(const QStringList &paths);

private:
    TShowPrefRec &m_prefs;
    Prompts &m_prompts;
    QStringList m_Show;
    QString m_ShowFileName;
    bool m_Modified = false;
};

} // namespace lumipane
