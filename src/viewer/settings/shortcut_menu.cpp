#include "viewer/settings/shortcut_menu.h"

#include <QMenu>

#include "shared/errors/report_errors.h"

namespace lumipane {

ShortcutMenu::ShortcutMenu(QMenu *menu, Prompts &prompts, std::function<void(QAction *)> chosen)
    : QObject(menu)
    , m_menu(menu)
    , m_firstIndex(int(menu->actions().size()))
    , m_prompts(prompts)
    , m_chosen(std::move(chosen))
{
    connectReported(prompts, menu, &QMenu::aboutToShow, this, &ShortcutMenu::refresh);
}

void ShortcutMenu::setCaptions(const QStringList &captions)
{
    m_captions = captions;
    m_stale = true;
}

void ShortcutMenu::refresh()
{
    if (!m_stale)
        return;
    m_stale = false;
    for (QAction *item : m_menu->actions().mid(m_firstIndex)) {
        // A submenu's item belongs to the submenu.
        if (QMenu *submenu = item->menu())
            delete submenu;
        else
            delete item;
    }
    fill(m_menu, 0, m_captions.size());
}

void ShortcutMenu::fill(QMenu *menu, qsizetype begin, qsizetype end)
{
    const qsizetype count = end - begin;
    if (count <= shortcutMenuLimit) {
        QList<QAction *> items;
        items.reserve(count);
        for (qsizetype i = begin; i < end; ++i) {
            auto *item = new QAction(m_captions.at(i), menu);
            connectReported(
                m_prompts, item, &QAction::triggered, this, [this, item] { m_chosen(item); });
            items << item;
        }
        menu->addActions(items);
        return;
    }
    // Each submenu holds a span of shortcutMenuLimit to some power, so that no menu holds more
    // than the limit.
    qsizetype span = shortcutMenuLimit;
    while ((count + span - 1) / span > shortcutMenuLimit)
        span *= shortcutMenuLimit;
    for (qsizetype from = begin; from < end; from += span) {
        const qsizetype to = std::min(from + span, end);
        QMenu *submenu = menu->addMenu(QStringLiteral("Shortcuts %1 to %2").arg(from + 1).arg(to));
        connectReported(m_prompts, submenu, &QMenu::aboutToShow, this, [this, submenu, from, to] {
            if (submenu->isEmpty())
                fill(submenu, from, to);
        });
    }
}

} // namespace lumipane
