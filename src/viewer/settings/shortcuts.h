#pragma once

#include <QList>
#include <QStringList>

class QAction;
class QMenu;

namespace lumipane {

// The directory shortcuts: the items of a menu after the items it held when the list was made.
// A shortcut's caption is its directory with access-key marks.
class DirectoryShortcuts
{
public:
    explicit DirectoryShortcuts(QMenu *menu);

    // Items of the menu before the first shortcut.
    int firstIndex() const { return m_firstIndex; }
    int count() const { return m_count; }
    QMenu *menu() const { return m_menu; }

    void addShortcut(const QString &text);
    // Removes shortcut k; a k that names no shortcut changes nothing.
    void removeShortcut(int k);
    void clear();
    // COUNT 0 or a missing file leaves the shortcuts as they are.
    void loadFromFile(const QString &path);
    // Fails silently when the file cannot be written.
    void saveToFile(const QString &path) const;
    QStringList list() const;
    void setList(const QStringList &lines);
    // The shortcut items, in menu order.
    QList<QAction *> items() const;

private:
    int m_firstIndex;
    int m_count = 0;
    QMenu *m_menu;
};

} // namespace lumipane
