// The main window's thumbnail view.
#include "viewer/shell/main_window.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "shared/files/directory_listing.h"
#include "shared/files/native_names.h"
#include "shared/text/color_text.h"
#include "shared/widgets/file_system_controls.h"
#include "viewer/settings/options.h"
#include "viewer/settings/tile_size.h"
#include "viewer/shell/disabled_window.h"
#include "viewer/shell/file_operations.h"
#include "viewer/shell/picture_kinds.h"
#include "viewer/shell/thumbnail_build.h"
#include "viewer/thumbnail/thumbnail.h"

namespace lumipane {

namespace {

// The busy look of a build, left again whatever ends the build. The window stays usable: the
// pointer shows that work goes on, and status panel 4 is emptied at the end.
class BusyState
{
public:
    explicit BusyState(QLabel *progressPanel)
        : m_progressPanel(progressPanel)
    {
        // Override cursors form a stack in Qt, so this push needs exactly one pop, made in the
        // destructor.
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyState()
    {
        QApplication::restoreOverrideCursor();
        m_progressPanel->clear();
    }
    // A copy would pop the cursor a second time.
    BusyState(const BusyState &) = delete;
    BusyState &operator=(const BusyState &) = delete;

private:
    QLabel *m_progressPanel;
};

} // namespace

// The largest picture a tile can show, in device pixels: the tile less its caption band, times the
// screen's ratio. An area of 100 by 80 at a ratio of 1.5 gives 150 by 120. A caption that leaves
// no room still yields 1 by 1, never an empty size.
QSize MainWindow::tilePictureBox() const
{
    const QSize tileSize = tileSizeOf(m_options);
    const TileLook look { tileSize.width(), tileSize.height() };
    const int textHeight = QFontMetrics(m_thumbnailArea->widget()->font()).height();
    const QSize area = tilePictureArea(look, tileCaptionBand(look, textHeight).textRect);
    // Decoded at the size drawn on this screen, never the whole photograph.
    return (QSizeF(area) * m_thumbnailArea->devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
}

void MainWindow::buildThumbnailView()
{
    ++m_thumbnailViewsAsked;
    if (m_tileLoader) {
        // Asked for again while the window answers during a build: the build under way stops at
        // its next wait, and the build starts over on the folder and kind chosen now.
        m_buildCancelled = true;
        m_buildAgain = true;
        return;
    }
    const BusyState busy(m_progressPanel);
    bool first = true;
    do {
        m_buildAgain = false;
        // The exchange hands over true in the first round only, so a restarted build does not take
        // the focus.
        buildThumbnails(std::exchange(first, false));
    } while (m_buildAgain);
    // Unless the user took the focus elsewhere meanwhile.
    const QWidget *focus = QApplication::focusWidget();
    // The grid also takes the focus when no widget has it or when it lies outside this window.
    if (!focus || focus == m_thumbnailArea || !isAncestorOf(focus))
        m_thumbnailArea->setFocus();
}

void MainWindow::buildThumbnails(bool takeFocus)
{
    clearThumbnailView();
    // Set after the clearing, which resets it. From here on folder changes are collected, even
    // while the tiles are still being made.
    m_thumbnailViewBuilt = true;
    m_thumbnailProgress = 0;
    m_thumbnailArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_thumbnailArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (m_viewTabs->currentWidget() != m_thumbnailPage)
        m_viewTabs->setCurrentWidget(m_thumbnailPage);
    // The keys of the grid work from the first tile on; a build started over leaves the focus
    // where the user put it.
    if (takeFocus)
        m_thumbnailArea->setFocus();
    loadTiles(
        kindTabPictureFiles(currentDirectoryPath(), m_kindTabs->currentIndex()), TileSource::Build);
}

// Makes a tile for each name, for a whole build or for files a folder change brought. The loader
// lives on this stack frame, and m_tileLoader being set is how the other methods know that tiles
// are being made.
void MainWindow::loadTiles(const QStringList &names, TileSource source)
{
    const bool building = source == TileSource::Build;
    // A build has the busy look for all its rounds already.
    std::optional<BusyState> busy;
    if (!building)
        busy.emplace(m_progressPanel);
    const QString d = currentDirectoryPath();
    QStringList paths;
    for (const QString &name : names)
        paths << d + name;
    TilePictureLoader loader(paths, tilePictureBox(), ThumbnailCache::standard());
    m_tileLoader = &loader;
    m_buildCancelled = false;
    // Runs on every way out, exceptions included. Declared after the loader, it is destroyed
    // before it, so m_tileLoader never points to a loader that is gone.
    const auto done = qScopeGuard([this] {
        m_tileLoader = nullptr;
        // The folder changed meanwhile.
        if (!m_tileChange.isEmpty())
            m_tileFollower->start();
    });
    for (const QString &name : names) {
        // The window paints and answers while it waits for a picture. Closing it, another folder
        // or kind, or a cleared view ends the wait and the tiles, and drops the decodes not yet
        // begun with the loader; no tile of this round comes after that.
        std::optional<LoadedPicture> picture;
        try {
            picture = loader.take(d + name, [this] { return m_buildCancelled; });
        } catch (const Exception &) {
            // A failure ends a whole build and goes on to the caller; after a folder change it
            // costs only the one tile.
            if (building)
                throw;
            continue;
        }
        if (!picture)
            break;
        addThumbnail(name, *picture);
        // Events run in here, so the view may be cleared before it returns; the next take then
        // sees m_buildCancelled.
        reportThumbnailProgress();
    }
}

void MainWindow::followFolderWithThumbnails(const FolderChange &change)
{
    if (!m_thumbnailViewBuilt)
        return;
    m_tileChange.added << change.added;
    m_tileChange.removed << change.removed;
    m_tileFollower->start();
}

// Brings the tiles in line with the collected changes without a full build. With a, b and d shown,
// b removed and b and c added, the old b goes, new tiles for b and c are appended after a and d,
// and the sort restores the folder listing's order. A file both removed and added thus gets a
// fresh picture.
void MainWindow::takeUpTileChange()
{
    if (m_tileLoader || m_tileChange.isEmpty())
        return; // taken up when the tiles being made are done
    // Emptied at once, so changes that arrive while tiles load below are collected for the next
    // time.
    const FolderChange change = std::exchange(m_tileChange, {});
    QSet<QString> went, came, shown;
    for (const DirectoryEntry &entry : change.removed)
        went.insert(entry.name);
    for (const DirectoryEntry &entry : change.added)
        came.insert(entry.name);
    const qsizetype before = m_tiles.size();
    // Kept as a pointer, because removing and sorting shift the indexes. It is only compared from
    // here on, and a tile no longer in the list gives -1.
    const ThumbnailTile *current = m_currentTile >= 0 ? m_tiles[m_currentTile] : nullptr;
    // Unmarked while the index still fits the list.
    setCurrentTile(-1);
    m_tiles.removeIf([&](ThumbnailTile *tile) {
        if (!went.contains(tile->hint())) {
            shown.insert(tile->hint());
            return false;
        }
        if (tile == current)
            current = nullptr;
        delete tile;
        return true;
    });
    const QStringList names
        = kindTabPictureFiles(currentDirectoryPath(), m_kindTabs->currentIndex());
    QStringList added;
    for (const QString &name : names) {
        // A file reported as added whose tile is still there gets no second one.
        if (came.contains(name) && !shown.contains(name))
            added << name;
    }
    if (m_tiles.size() == before && added.isEmpty()) {
        setCurrentTile(int(m_tiles.indexOf(current)));
        return; // none of the pictures shown changed
    }
    if (!added.isEmpty()) {
        // Counting goes on from the tiles kept: with 20 kept and 3 added, the panel counts 21, 22,
        // 23.
        m_thumbnailProgress = int(m_tiles.size());
        loadTiles(added, TileSource::FolderChange);
        // A build asked for meanwhile waited for these tiles.
        if (std::exchange(m_buildAgain, false)) {
            buildThumbnailView();
            return;
        }
    }
    // The tiles keep the order of a build.
    QHash<QString, qsizetype> order;
    for (qsizetype i = 0; i < names.size(); ++i)
        order.insert(names[i], i);
    // A name missing from the listing ranks as names.size() and goes to the end; the stable sort
    // keeps such tiles in their present order.
    std::stable_sort(m_tiles.begin(), m_tiles.end(), [&](ThumbnailTile *a, ThumbnailTile *b) {
        return order.value(a->hint(), names.size()) < order.value(b->hint(), names.size());
    });
    arrangeThumbnails();
    // Needed for an empty view, where arrangeThumbnails returns before fitting the area.
    fitThumbnailArea();
    setCurrentTile(int(m_tiles.indexOf(current)));
}

void MainWindow::reportThumbnailProgress()
{
    ++m_thumbnailProgress;
    m_progressPanel->setText(thumbnailProgressText(m_thumbnailProgress, m_pictureCount));
    // Lets the window paint and answer between tiles. User actions run inside this call, so tiles
    // held by pointer may be deleted before it returns.
    QCoreApplication::processEvents();
}

void MainWindow::addThumbnail(const QString &name, const LoadedPicture &picture)
{
    // Held by the unique_ptr until it is in m_tiles, so an exception during the set-up frees it.
    auto tile = std::make_unique<ThumbnailTile>(m_thumbnailArea->widget());
    tile->setAutoShade(true);
    tile->resize(tileSizeOf(m_options));
    tile->setHotTrack(m_options.thumbHotTrack());
    // A colour text edited into nonsense by hand leaves the tile its own colour.
    if (const auto color = tryStringToColor(m_options.thumbHighlightColor()))
        tile->hotColors().setColor(*color);
    if (const auto color = tryStringToColor(m_options.thumbColor()))
        tile->colors().setColor(*color);
    tile->setFlat(m_options.thumbFlat());
    tile->setPicture(picture);
    tile->setCapBorder(true);
    tile->setCaption(displayName(name));
    // The bare file name, not the caption's display form: the other methods find and match tiles
    // by it.
    tile->setHint(name);
    tile->setFilePath(currentDirectoryPath() + name);
    ThumbnailTile *shown = tile.get();
    connectReported(m_prompts, shown, &ThumbnailTile::clicked, this,
        [this, shown] { showTilePicture(*shown); });
    connectReported(m_prompts, shown, &ThumbnailTile::mousePressed, this,
        [this, shown](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
            openTileMenu(*shown, button, at);
        });
    tile->move(m_nextTileLeft, m_nextTileTop);
    tile->show();
    advanceTileFlow(m_nextTileLeft, m_nextTileTop, tile->size(), m_thumbnailArea->width());
    // From here the tile is deleted through m_tiles, by clearThumbnailView or takeUpTileChange.
    m_tiles.append(tile.release());
    fitThumbnailArea();
}

void MainWindow::fitThumbnailArea()
{
    QRect bounds;
    for (const ThumbnailTile *tile : std::as_const(m_tiles))
        bounds |= tile->geometry();
    // QRect's right and bottom are the last pixels inside, hence the 1 added: a tile at 200 that
    // is 100 wide ends at 299 and needs a width of 300.
    m_thumbnailArea->widget()->resize(
        bounds.isEmpty() ? QSize(0, 0) : QSize(bounds.right() + 1, bounds.bottom() + 1));
}

// Lays all tiles out again from the top left corner and leaves the flow position behind the last
// one, where addThumbnail goes on.
void MainWindow::arrangeThumbnails()
{
    if (m_tiles.isEmpty())
        return;
    m_nextTileLeft = 0;
    m_nextTileTop = 0;
    const DisabledWindow disabled(*this);
    // Held back so the moves are painted together.
    m_thumbnailArea->setUpdatesEnabled(false);
    for (ThumbnailTile *tile : std::as_const(m_tiles)) {
        tile->move(m_nextTileLeft, m_nextTileTop);
        advanceTileFlow(m_nextTileLeft, m_nextTileTop, tile->size(), m_thumbnailArea->width());
    }
    fitThumbnailArea();
    m_thumbnailArea->setUpdatesEnabled(true);
}

void MainWindow::clearThumbnailView()
{
    m_thumbnailViewBuilt = false;
    m_tileChange = {};
    // The loader belongs to a loadTiles still running further up the stack, so it is only told to
    // stop.
    if (m_tileLoader)
        m_buildCancelled = true;
    m_currentTile = -1; // its tile goes now
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_nextTileLeft = 0;
    m_nextTileTop = 0;
    fitThumbnailArea();
}

void MainWindow::showTilePicture(ThumbnailTile &tile)
{
    setCurrentTile(int(m_tiles.indexOf(&tile)));
    // Name and path are copied here and the tile is not touched again below.
    const QString name = tile.hint();
    const QString path = currentDirectoryPath() + name;
    if (const int tab = kindTabOfName(name); tab >= 0)
        setKindTabQuietly(tab);
    applyKindMask();
    recountForKindTab();
    // Looked up after the mask is applied, since the row depends on which files the list holds.
    m_fileList->setItemIndex(m_fileList->indexOfName(name));
    showPicture(path);
    updateCommandStates();
}

void MainWindow::openTileMenu(ThumbnailTile &tile, Qt::MouseButton button, QPoint at)
{
    if (button != Qt::RightButton)
        return;
    setCurrentTile(int(m_tiles.indexOf(&tile)));
    m_tileMenuFileName = tile.hint();
    // Not modal: a choice made in the menu may free the tile, so it runs after this event.
    m_tileMenu->popup(tile.mapToGlobal(at));
}

// Returns whether the grid takes the key, and carries it out only if act is true; with false it
// merely answers the question. False leaves the key to others.
bool MainWindow::tileGridKey(const QKeyEvent &key, bool act)
{
    // Keys of the numeric pad count like the ordinary ones.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    ThumbnailTile *tile = m_currentTile >= 0 ? m_tiles[m_currentTile] : nullptr;
    const auto onTile = [&](auto action) {
        if (!tile)
            return false;
        if (act) {
            // The file commands read this name, so a key works on the current tile just as the
            // menu does on the clicked one.
            m_tileMenuFileName = tile->hint();
            action();
        }
        return true;
    };
    if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_C)
        return onTile([this] { copyTileFile(); });
    if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_M)
        return onTile([this] { moveTileFile(); });
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Delete:
        return onTile([this] { deleteTileFile(); });
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return onTile([this, tile] { showTilePicture(*tile); });
    case Qt::Key_Menu:
        return onTile(
            [this, tile] { m_tileMenu->popup(tile->mapToGlobal(tile->rect().center())); });
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End: {
        if (m_tiles.isEmpty() || key.type() != QEvent::KeyPress)
            return false; // the scroll area's own keys then
        if (act) {
            QList<QRect> places;
            for (const ThumbnailTile *t : std::as_const(m_tiles))
                places << t->geometry();
            // Chosen from where the tiles lie, so Up and Down follow the rows as laid out. The
            // index passed is -1 while no tile is current.
            setCurrentTile(tileAfterKey(places, m_currentTile, key.key()));
        }
        return true;
    }
    default:
        return false;
    }
}

// Unmarks the old tile before the index changes, then marks the new one if the grid has the focus.
// The index must fit m_tiles or be -1 for none.
void MainWindow::setCurrentTile(int index)
{
    markCurrentTile(false);
    m_currentTile = index;
    markCurrentTile(m_thumbnailArea->hasFocus());
}

void MainWindow::markCurrentTile(bool marked)
{
    if (m_currentTile < 0)
        return;
    ThumbnailTile *tile = m_tiles[m_currentTile];
    tile->setCurrent(marked);
    if (marked)
        m_thumbnailArea->ensureWidgetVisible(tile, 0, 0);
}

void MainWindow::renewThumbnailView()
{
    // The question is asked only if the option is on; without a Yes the outdated tiles are
    // cleared.
    if (m_options.confirmNewView()
        && m_prompts.confirm(QStringLiteral("Do you want another Thumbnail View generated?"))
            == PromptButton::Yes)
        buildThumbnailView();
    else
        clearThumbnailView();
}

void MainWindow::deleteTileFile()
{
    if (!PictureFileOperations(m_prompts, m_options, m_lastTargetFolder)
             .deletePictureFile(currentDirectoryPath() + m_tileMenuFileName))
        return;
    // Reached only if the file was deleted; otherwise the tiles stay as they are.
    renewThumbnailView();
    m_fileList->refreshList();
}

void MainWindow::moveTileFile()
{
    if (!PictureFileOperations(m_prompts, m_options, m_lastTargetFolder)
             .movePictureFile(
                 currentDirectoryPath() + m_tileMenuFileName, m_options.confirmMoveOverwrite()))
        return;
    renewThumbnailView();
    m_fileList->refreshList();
}

// Copying leaves the source in place, so the tiles stay and only the list is refreshed.
void MainWindow::copyTileFile()
{
    if (PictureFileOperations(m_prompts, m_options, m_lastTargetFolder)
            .copyPictureFile(
                currentDirectoryPath() + m_tileMenuFileName, m_options.confirmCopyOverwrite()))
        m_fileList->refreshList();
}

} // namespace lumipane
