#include "viewer/settings/shortcuts.h"

#include <QAction>
#include <QMenu>

#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

TShortcuts::TShortcuts(QMenu *menu) : FirstIndex(int(menu->actions().size())), Menu(menu) { }

void TShortcuts::AddShortcut(const QString &text)
{
    Menu->addAction(new QAction(text, Menu));
    ++Count;
}

void TShortcuts::RemoveShortcut(int k)
{
    const QList<QAction *> items = Items();
    if (k < 0 || k >= items.size())
        return;
    Menu->removeAction(items.at(k));
    delete items.at(k);
    --Count;
}

void TShortcuts::Clear()
{
    for (int i = Count; i > 0; --i)
        RemoveShortcut(0);
}

void TShortcuts::LoadFromFile(const QString &path)
{
    if (const std::optional<QStringList> captions = ReadShortcuts(path))
        SetList(*captions);
}

void TShortcuts::SaveToFile(const QString &path) const
{
    WriteShortcuts(path, GetList());
}

QStringList TShortcuts::GetList() const
{
    QStringList captions;
    for (const QAction *item : Items())
        captions << item->text();
    return captions;
}

void TShortcuts::SetList(const QStringList &lines)
{
    Clear();
    for (const QString &line : lines)
        AddShortcut(line);
}

QList<QAction *> TShortcuts::Items() const
{
    return Menu->actions().mid(FirstIndex, Count);
}

} // namespace lumipane
