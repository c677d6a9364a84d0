// The main window's thumbnail view.
#include "viewer/shell/main_window.h"

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "shared/color_text.h"
#include "shared/file_system_controls.h"
#include "shared/prompts.h"
#include "shared/report_errors.h"
#include "viewer/settings/options.h"
#include "viewer/settings/tile_size.h"
#include "viewer/shell/file_operations.h"
#include "viewer/shell/thumbnail_build.h"
#include "viewer/thumbnail/thumbnail.h"

namespace lumipane {

namespace {

// The busy state of a build, left again whatever ends the build.
class BusyState
{
public:
    BusyState(MainWindow &form, QList<QWidget *> controls)
        : m_form(form)
        , m_controls(std::move(controls))
    {
        for (QWidget *w : m_controls)
            w->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_form.setEnabled(false);
    }
    ~BusyState()
    {
        for (QWidget *w : m_controls)
            w->setEnabled(true);
        QApplication::restoreOverrideCursor();
        m_form.setEnabled(true);
        m_form.StatusPanels[3]->clear();
        m_form.ScrollBox1->setFocus();
    }

private:
    MainWindow &m_form;
    QList<QWidget *> m_controls;
};

} // namespace

void MainWindow::Thumbnail1Click()
{
    BuildThumbnailView();
}

QSize MainWindow::tilePictureBox() const
{
    const QSize tileSize = tileSizeOf(m_options);
    const TileLook look { tileSize.width(), tileSize.height() };
    const int textHeight = QFontMetrics(ScrollBox1->widget()->font()).height();
    const QSize area = tilePictureArea(look, tileCaptionBand(look, textHeight).textRect);
    // Decoded at the size drawn on this screen, never the whole photograph.
    return (QSizeF(area) * ScrollBox1->devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
}

void MainWindow::BuildThumbnailView()
{
    if (m_tileLoader)
        return;  // a build is running already
    ClearThumbnailView();
    m_thumbnailProgress = 0;
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (PageControl2->currentWidget() != TabSheet5)
        PageControl2->setCurrentWidget(TabSheet5);
    const BusyState busy(*this, { DriveComboBox1, DirectoryListBox1, PageControl1, FileListBox1 });
    const QString d = CurrentDirectoryPath();
    const QStringList names = thumbnailBuildNames(d);
    QStringList paths;
    for (const QString &name : names)
        paths << d + name;
    TilePictureLoader loader(paths, tilePictureBox());
    m_tileLoader = &loader;
    const std::unique_ptr<TilePictureLoader *, void (*)(TilePictureLoader **)> reset(
            &m_tileLoader, [](TilePictureLoader **p) { *p = nullptr; });
    for (const QString &name : names) {
        AddThumbnail(name);
        reportThumbnailProgress();
    }
}

void MainWindow::reportThumbnailProgress()
{
    ++m_thumbnailProgress;
    StatusPanels[3]->setText(thumbnailProgressText(m_thumbnailProgress, PictureCount));
    QCoreApplication::processEvents();
}

void MainWindow::AddThumbnail(const QString &name)
{
    const QString path = CurrentDirectoryPath() + name;
    // No tile is kept for a picture that cannot be decoded.
    auto tile = std::make_unique<ThumbnailTile>(ScrollBox1->widget());
    tile->setAutoShade(true);
    tile->resize(tileSizeOf(m_options));
    tile->setHotTrack(m_options.thumbHotTrack());
    // A colour text edited into nonsense by hand leaves the tile its own colour.
    if (const auto color = tryStringToColor(m_options.thumbHighlightColor()))
        tile->hotColors().setColor(*color);
    if (const auto color = tryStringToColor(m_options.thumbColor()))
        tile->colors().setColor(*color);
    tile->setFlat(m_options.thumbFlat());
    tile->setPicture(m_tileLoader ? m_tileLoader->take(path) : loadPictureFile(path, tilePictureBox()));
    tile->setCapBorder(true);
    tile->setCaption(name);
    tile->setHint(name);
    ThumbnailTile *shown = tile.get();
    connect(shown, &ThumbnailTile::clicked, this,
            [this, shown] { reportErrors(m_prompts, [&] { ThumbnailClick(*shown); }); });
    connect(shown, &ThumbnailTile::mousePressed, this,
            [this, shown](Qt::MouseButton b, Qt::KeyboardModifiers s, QPoint at) {
        reportErrors(m_prompts, [&] { ThumbnailMouseDown(*shown, b, s, at); });
    });
    tile->move(NextTileLeft, NextTileTop);
    tile->show();
    advanceTileFlow(NextTileLeft, NextTileTop, tile->size(), ScrollBox1->width());
    Tiles.append(tile.release());
    fitThumbnailArea();
}

void MainWindow::fitThumbnailArea()
{
    QRect bounds;
    for (const ThumbnailTile *tile : std::as_const(Tiles))
        bounds |= tile->geometry();
    ScrollBox1->widget()->resize(bounds.isEmpty() ? QSize(0, 0) : QSize(bounds.right() + 1, bounds.bottom() + 1));
}

void MainWindow::ArrangeThumbnails()
{
    if (Tiles.isEmpty())
        return;
    NextTileLeft = 0;
    NextTileTop = 0;
    // A resize during a build must not enable the window the build keeps disabled.
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    ScrollBox1->setUpdatesEnabled(false);
    for (ThumbnailTile *tile : std::as_const(Tiles)) {
        tile->move(NextTileLeft, NextTileTop);
        advanceTileFlow(NextTileLeft, NextTileTop, tile->size(), ScrollBox1->width());
    }
    fitThumbnailArea();
    ScrollBox1->setUpdatesEnabled(true);
    setEnabled(wasEnabled);
}

void MainWindow::ClearThumbnailView()
{
    qDeleteAll(Tiles);
    Tiles.clear();
    NextTileLeft = 0;
    NextTileTop = 0;
    fitThumbnailArea();
}

void MainWindow::ThumbnailClick(ThumbnailTile &tile)
{
    const QString name = tile.hint();
    const QString path = CurrentDirectoryPath() + name;
    if (const int tab = kindTabOfName(name); tab >= 0)
        PageControl1->setCurrentIndex(tab);
    ApplyKindMask();
    int found = -1;
    for (int i = 0; i < FileListBox1->count() && found < 0; ++i) {
        if (FileListBox1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    }
    FileListBox1->setItemIndex(found);
    ShowPicture(path);
    UpdateCommandStates();
}

void MainWindow::ThumbnailMouseDown(ThumbnailTile &tile, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at)
{
    if (button != Qt::RightButton)
        return;
    PopupFileName = tile.hint();
    // Not modal: a choice made in the menu may free the tile, so it runs after this event.
    PopupMenu1->popup(tile.mapToGlobal(at));
}

void MainWindow::renewThumbnailView()
{
    if (m_options.confirmNewView()
        && m_prompts.confirm(QStringLiteral("Do you want another Thumbnail View generated?")) == PromptButton::Yes)
        BuildThumbnailView();
    else
        ClearThumbnailView();
}

void MainWindow::Del2Click()
{
    if (!PictureFileOperations(m_prompts, m_options).deletePictureFile(CurrentDirectoryPath() + PopupFileName))
        return;
    renewThumbnailView();
    FileListBox1->refreshList();
}

void MainWindow::Move2Click()
{
    if (!PictureFileOperations(m_prompts, m_options)
                 .movePictureFile(CurrentDirectoryPath() + PopupFileName, m_options.confirmMoveOverwrite()))
        return;
    renewThumbnailView();
    FileListBox1->refreshList();
}

void MainWindow::Copy2Click()
{
    if (PictureFileOperations(m_prompts, m_options)
                .copyPictureFile(CurrentDirectoryPath() + PopupFileName, m_options.confirmCopyOverwrite()))
        FileListBox1->refreshList();
}

} // namespace lumipane
