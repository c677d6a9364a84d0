#include "viewer/settings/shortcuts.h"

#include <QAction>
#include <QMenu>

#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

DirectoryShortcuts::DirectoryShortcuts(QMenu *menu) : FirstIndex(int(menu->actions().size())), Menu(menu) { }

void DirectoryShortcuts::addShortcut(const QString &text)
{
    Menu->addAction(new QAction(text, Menu));
    ++Count;
}

void DirectoryShortcuts::removeShortcut(int k)
{
    const QList<QAction *> items = Items();
    if (k < 0 || k >= items.size())
        return;
    Menu->removeAction(items.at(k));
    delete items.at(k);
    --Count;
}

void DirectoryShortcuts::Clear()
{
    for (int i = Count; i > 0; --i)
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
    for (const QAction *item : Items())
        captions << item->text();
    return captions;
}

void DirectoryShortcuts::setList(const QStringList &lines)
{
    Clear();
    for (const QString &line : lines)
        addShortcut(line);
}

QList<QAction *> DirectoryShortcuts::Items() const
{
    return Menu->actions().mid(FirstIndex, Count);
}

} // namespace lumipane
