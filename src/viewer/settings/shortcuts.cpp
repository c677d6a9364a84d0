#include "viewer/settings/shortcuts.h"

#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

void DirectoryShortcuts::addShortcut(const QString &text)
{
    m_captions.append(text);
}

void DirectoryShortcuts::removeShortcut(int k)
{
    if (k >= 0 && k < m_captions.size())
        m_captions.removeAt(k);
}

void DirectoryShortcuts::clear()
{
    m_captions.clear();
}

void DirectoryShortcuts::loadFromFile(const QString &path)
{
    if (const std::optional<QStringList> captions = readShortcuts(path))
        setList(*captions);
}

void DirectoryShortcuts::saveToFile(const QString &path) const
{
    writeShortcuts(path, m_captions);
}

void DirectoryShortcuts::setList(const QStringList &lines)
{
    m_captions = lines;
}

} // namespace lumipane
