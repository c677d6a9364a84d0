#pragma once

#include <QStringList>

namespace lumipane {

// The directory shortcuts, in menu order. A shortcut's caption is its directory with
// access-key marks; the menus list them through ShortcutMenu.
class DirectoryShortcuts
{
public:
    int count() const { return int(m_captions.size()); }

    void addShortcut(const QString &text);
    // Removes shortcut k; a k that names no shortcut changes nothing.
    void removeShortcut(int k);
    void clear();
    // COUNT 0 or a missing file leaves the shortcuts as they are.
    void loadFromFile(const QString &path);
    // Fails silently when the file cannot be written.
    void saveToFile(const QString &path) const;
    const QStringList &list() const { return m_captions; }
    void setList(const QStringList &lines);

private:
    QStringList m_captions;
};

} // namespace lumipane
