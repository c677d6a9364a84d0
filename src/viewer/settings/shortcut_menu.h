#pragma once

#include <functional>

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace lumipane {

class Prompts;

// The most items a menu of shortcuts holds; a longer list is split into submenus.
inline constexpr qsizetype shortcutMenuLimit = 300;

// Shortcut captions as the items of a menu, after the items it held when this was made. The
// items are made only when the menu is about to show, and a list longer than shortcutMenuLimit
// is split into submenus of at most that many entries each, nested as deep as needed and filled
// when they show: Qt takes quadratic time to add items to one menu, so a long list would
// otherwise cost minutes at start.
class ShortcutMenu : public QObject
{
public:
    // chosen runs with the item the user chose; its text is the caption.
    ShortcutMenu(QMenu *menu, Prompts &prompts, std::function<void(QAction *)> chosen);

    // Items of the menu before the first shortcut.
    int firstIndex() const { return m_firstIndex; }
    // The captions the menu lists from its next showing.
    void setCaptions(const QStringList &captions);

private:
    void refresh();
    // Lists captions begin..end in menu, or submenus of them.
    void fill(QMenu *menu, qsizetype begin, qsizetype end);

    QMenu *m_menu;
    int m_firstIndex;
    Prompts &m_prompts;
    std::function<void(QAction *)> m_chosen;
    QStringList m_captions;
    bool m_stale = false;
};

} // namespace lumipane
