#include "viewer/slideshow/show_file_editor.h"

#include <QFileInfo>

#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

ShowFileEditor::ShowFileEditor(ShowPrefs &prefs, Prompts &prompts)
    : m_prefs(prefs)
    , m_prompts(prompts)
{ }

void ShowFileEditor::resetEditor()
{
    m_showList.clear();
    m_prefs.setDefaults();
    m_showFileName.clear();
    m_modified = false;
}

bool ShowFileEditor::askToSave()
{
    if (!m_modified)
        return true;
    switch (m_prompts.confirm(QStringLiteral("Do you want to save the current file?"), true)) {
    case PromptButton::Yes:
        saveShow();
        return true;
    case PromptButton::No:
        return true;
    default:
        return false;
    }
}

void ShowFileEditor::saveShow()
{
    if (m_showFileName.isEmpty()) {
        const std::optional<QString> chosen
            = m_prompts.saveFile({ QStringLiteral("Save Slide Show File As...."),
                QStringLiteral("Slide Show Files (*.ssf)|*.ssf"), QStringLiteral("ssf"), {} });
        if (!chosen)
            return;
        m_showFileName = *chosen;
    }
    if (QFileInfo::exists(m_showFileName)
        && m_prompts.confirm(QStringLiteral("File Exists. Overwrite it?")) != PromptButton::Yes)
        return;
    writeShowFile(m_showFileName, QStringList { m_prefs.buildCode() } + m_showList);
    m_modified = false;
}

void ShowFileEditor::loadShow(const QString &path)
{
    resetEditor();
    reportErrors(m_prompts, [&] {
        const QStringList lines = readShowFileLines(path);
        m_showFileName = path;
        m_showList = takeShowPrefs(lines, m_prefs);
    });
}

void ShowFileEditor::addPictures(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_showList += paths;
    m_modified = true;
}

} // namespace lumipane
