#include "viewer/settings/shortcuts.h"

#include <QAction>
#include <QMenu>

#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

DirectoryShortcuts::DirectoryShortcuts(QMenu *menu)
    : m_firstIndex(int(menu->actions().size()))
    , m_menu(menu)
{ }

void DirectoryShortcuts::addShortcut(const QString &text)
{
    m_menu->addAction(new QAction(text, m_menu));
    ++m_count;
}

void DirectoryShortcuts::removeShortcut(int k)
{
    const QList<QAction *> shortcutItems = items();
    if (k < 0 || k >= shortcutItems.size())
        return;
    m_menu->removeAction(shortcutItems.at(k));
    delete shortcutItems.at(k);
    --m_count;
}

void DirectoryShortcuts::clear()
{
    for (int i = m_count; i > 0; --i)
        removeShortcut(0);
}

void DirectoryShortcuts::loadFromFile(const QString &path)
{
    if (const std::optional<QStringList> captions = readShortcuts(path))
        setList(*captions);
}

void DirectoryShortcuts::saveToFile(const QString &path) const
{
    writeShortcuts(path, list());
}

QStringList DirectoryShortcuts::list() const
{
    QStringList captions;
    for (const QAction *item : items())
        captions << item->text();
    return captions;
}

void DirectoryShortcuts::setList(const QStringList &lines)
{
    clear();
    for (const QString &line : lines)
        addShortcut(line);
}

QList<QAction *> DirectoryShortcuts::items() const
{
    return m_menu->actions().mid(m_firstIndex, m_count);
}

} // namespace lumipane
