#include "viewer/slideshow/show_file_editor.h"

#include <QFileInfo>

#include "shared/prompts.h"
#include "shared/report_errors.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

ShowFileEditor::ShowFileEditor(TShowPrefRec &prefs, Prompts &prompts)
    : m_prefs(prefs), m_prompts(prompts)
{
}

void ShowFileEditor::ResetEditor()
{
    m_Show.clear();
    m_prefs.SetDefaults();
    m_ShowFileName.clear();
    m_Modified = false;
}

bool ShowFileEditor::AskToSave()
{
    if (!m_Modified)
        return true;
    switch (m_prompts.confirm(QStringLiteral("Do you want to save the current file?"), true)) {
    case PromptButton::Yes:
        SaveShow();
        return true;
    case PromptButton::No:
        return true;
    default:
        return false;
    }
}

void ShowFileEditor::SaveShow()
{
    if (m_ShowFileName.isEmpty()) {
        const std::optional<QString> chosen = m_prompts.saveFile(
                { QStringLiteral("Save Slide Show File As...."),
                  QStringLiteral("Slide Show Files (*.ssf)|*.ssf"), QStringLiteral("ssf"), {} });
        if (!chosen)
            return;
        m_ShowFileName = *chosen;
    }
    if (QFileInfo::exists(m_ShowFileName)
        && m_prompts.confirm(QStringLiteral("File Exists. Overwrite it?")) != PromptButton::Yes)
        return;
    WriteShowFile(m_ShowFileName, QStringList { m_prefs.BuildCode() } + m_Show);
    m_Modified = false;
}

void ShowFileEditor::LoadShow(const QString &path)
{
    ResetEditor();
    ReportErrors(m_prompts, [&] {
        const QStringList lines = ReadShowFileLines(path);
        m_ShowFileName = path;
        m_Show = TakeShowPrefs(lines, m_prefs);
    });
}

void ShowFileEditor::AddPictures(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_Show += paths;
    m_Modified = true;
}

} // namespace lumipane
