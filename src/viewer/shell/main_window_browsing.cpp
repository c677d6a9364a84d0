// The main window's file browser and picture view.
#include "viewer/shell/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"
#include "shared/files/file_names.h"
#include "shared/pictures/animation.h"
#include "shared/pictures/picture_loading.h"
#include "shared/text/integer_text.h"
#include "shared/widgets/file_system_controls.h"
#include "viewer/printing/picture_printing.h"
#include "viewer/printing/print_dialog.h"
#include "viewer/settings/options.h"
#include "viewer/shell/open_directory_dialog.h"
#include "viewer/shell/picture_kinds.h"
#include "viewer/shell/picture_view.h"
#include "viewer/shell/picture_zoom.h"

namespace lumipane {

void MainWindow::selectDefaultTab()
{
    setKindTabQuietly(defaultTabIndex(m_options.defaultTab()));
}

// With the signal blocked, applyPictureKind does not run, so the focus, the picture and the
// thumbnails stay as they are. The file list's mask is not touched either: a caller that needs it
// to match the tab calls applyKindMask itself.
void MainWindow::setKindTabQuietly(int index)
{
    const QSignalBlocker quiet(m_kindTabs);
    m_kindTabs->setCurrentIndex(index);
}

// Throws before any control is changed when the path is not an existing file. Tab and mask are set
// before the folder is shown, so the list is read with the mask that fits the picture.
void MainWindow::enterFolderOf(const QString &picture)
{
    const QFileInfo file(picture);
    if (!file.isFile())
        throw FileOpenError(picture);
    setKindTabQuietly(kindTabListing(m_kindTabs->currentIndex(), file.fileName()));
    applyKindMask();
    showDirectoryInLists(file.path());
}

void MainWindow::showDirectoryInLists(const QString &directory)
{
    m_directoryList->setDirectory(directory);
    followDirectoryWithVolume();
    // The file list takes the folder back from the directory list, not from the argument, so both
    // lists name the same one.
    m_fileList->setDirectory(m_directoryList->directory());
}

void MainWindow::showFirstPicture(const QString &viewedPicture)
{
    const bool viewed = !viewedPicture.isEmpty();
    if (!viewed && !m_options.firstStart())
        return;
    m_viewTabs->setCurrentWidget(m_picturePage);
    // A row outside the list, as row 0 in an empty list, leaves the selection alone. A picture
    // passed in is still shown then, as showPicture works from its path.
    const int row = viewed ? m_fileList->indexOfName(QFileInfo(viewedPicture).fileName()) : 0;
    if (row >= 0 && row < m_fileList->count())
        m_fileList->setItemIndex(row);
    if (viewed) {
        m_pictureArea->setFocus();
        handle([&] { showPicture(viewedPicture); });
        return;
    }
    if (m_fileList->itemIndex() == -1)
        return;
    try {
        showPicture(m_fileList->fileName());
    } catch (const Exception &) {
        // Only a look offered at the first start: a file that fails is no error of the user's.
        m_fileList->setItemIndex(-1);
    }
}

// buildSideBar fills the tabs from pictureKinds() in order, so a tab's index is also the index of
// its kind. The at() call needs a current tab.
void MainWindow::applyKindMask()
{
    m_fileList->setMask(pictureKinds().at(m_kindTabs->currentIndex()).mask);
}

QString MainWindow::currentDirectoryPath() const
{
    return withTrailingSeparator(m_directoryList->directory());
}

void MainWindow::resetForNewDirectory()
{
    clearPicture();
    // A build under way starts over on the new folder.
    const bool building = m_tileLoader != nullptr;
    // The loader is looked at before this call, so the decision to build again does not depend on
    // what clearing does to m_tileLoader.
    clearThumbnailView();
    m_folderWatcher->watch(m_directoryList->directory());
    showPictureCount();
    updateCommandStates();
    if (building)
        buildThumbnailView();
}

void MainWindow::showPictureCount()
{
    // The tab is remembered with the count, so that recountForKindTab can tell whether the number
    // still holds for another tab.
    m_countedKindTab = m_kindTabs->currentIndex();
    m_pictureCount = countKindTabPictures(currentDirectoryPath(), m_countedKindTab);
    m_fileCountPanel->setText(QStringLiteral("Files: %1").arg(m_pictureCount));
}

// A move between two tabs other than allKindsTab compares false with false and keeps the count
// without reading the folder. A move to or from allKindsTab compares true with false and counts
// again.
void MainWindow::recountForKindTab()
{
    // Only the "&All" tab counts other formats; before the first folder change nothing is counted.
    const bool wasAll = m_countedKindTab == allKindsTab;
    if (m_countedKindTab >= 0 && wasAll != (m_kindTabs->currentIndex() == allKindsTab))
        showPictureCount();
}

void MainWindow::followFolderChange(const FolderChange &change)
{
    m_directoryList->follow(change);
    const bool selectionMoved = m_fileList->follow(change);
    showPictureCount();
    updateCommandStates();
    followFolderWithThumbnails(change);
    // Last, as a picture that cannot be decoded ends the handler in the error box.
    if (!selectionMoved)
        return;
    if (m_fileList->itemIndex() >= 0)
        showPicture(m_fileList->fileName());
    else
        clearPicture();
}

// Unlike setKindTabQuietly, this lets currentChanged through, and applyPictureKind does the rest.
// Choosing the tab that is already current emits nothing and so changes nothing.
void MainWindow::selectPictureKind(int index)
{
    m_kindTabs->setCurrentIndex(index);
}

void MainWindow::applyPictureKind()
{
    setCaptionActive(m_directoryCaption, false);
    setCaptionActive(m_fileCaption, true);
    m_fileList->setFocus();
    applyKindMask();
    clearPicture();
    recountForKindTab();
    updateCommandStates();
    if (m_tileLoader)
        buildThumbnailView();
}

void MainWindow::showSelectedPicture()
{
    showPicture(m_fileList->fileName());
    updateCommandStates();
}

// False means the load was overtaken by another request and the view was not touched. A picture
// that fails to decode leaves by exception, which the callers handle themselves.
bool MainWindow::decodeIntoView(const QString &path)
{
    std::optional<ViewedPicture> picture = m_viewedPictures.load(path);
    if (!picture)
        return false;
    if (picture->metafile)
        m_pictureView->setPicture(*picture->metafile);
    else
        m_pictureView->setPicture(picture->image);
    return true;
}

void MainWindow::showPicture(const QString &path)
{
    m_viewedPictures.cancel();
    m_pictureView->setNaturalSize();
    m_zoomPercent = 100;
    m_pictureFitted = false;
    // For other files the function ends here: a picture already in the view stays, now at natural
    // size, and m_shownPicturePath still names it.
    if (!isPictureFileName(path))
        return;
    // The view shows nothing until the picture comes (the loader holds at most it and its two
    // neighbours); a picture that cannot be decoded leaves the view with the old one again.
    m_pictureView->clearPicture();
    // Events can be handled while the picture decodes, so the page and the thumbnail counter are
    // noted first and compared afterwards.
    const QWidget *pageAsked = m_viewTabs->currentWidget();
    const quint64 thumbnailViewsAsked = m_thumbnailViewsAsked;
    try {
        if (!decodeIntoView(path))
            return; // another picture was asked for meanwhile
    } catch (const Exception &) {
        restoreShownPicture();
        throw;
    }
    // Set only after a successful decode: restoreShownPicture reloads from this path and
    // printPicture takes its suggested file name from it.
    m_shownPicturePath = path;
    m_pictureView->playAnimation(openAnimation(path), m_prompts);
    // A view the user turned to during the decode stays in front.
    if (m_viewTabs->currentWidget() == pageAsked && m_thumbnailViewsAsked == thumbnailViewsAsked
        && pageAsked != m_picturePage)
        m_viewTabs->setCurrentWidget(m_picturePage);
    m_pictureFitted = m_options.fitLargePictures();
    applyFit();
    prepareNeighbours(path);
}

// With 10 files and row 4, rows 5 and 3 are prepared in that order; row 0 gives only row 1. Row -1
// needs its own check, as row + 1 would otherwise pass as row 0.
void MainWindow::prepareNeighbours(const QString &shown)
{
    QStringList neighbours;
    // Only for a picture chosen in the list: one opened otherwise has no neighbours there.
    const int row = m_fileList->fileName() == shown ? m_fileList->itemIndex() : -1;
    // The next first: stepping on is the likelier move.
    for (const int next : { row + 1, row - 1 }) {
        if (row < 0 || next < 0 || next >= m_fileList->count())
            continue;
        const QString path
            = withTrailingSeparator(m_fileList->directory()) + m_fileList->nameAt(next);
        if (isPictureFileName(path))
            neighbours << path;
    }
    m_viewedPictures.prepareAround(shown, neighbours);
}

// Runs inside showPicture's catch block, so it keeps its own exceptions in; one that escaped would
// replace the error about to be thrown again.
void MainWindow::restoreShownPicture()
{
    if (m_shownPicturePath.isEmpty())
        return;
    try {
        if (!decodeIntoView(m_shownPicturePath))
            return;
        m_pictureView->playAnimation(openAnimation(m_shownPicturePath), m_prompts);
        m_pictureFitted = m_options.fitLargePictures();
        applyFit();
    } catch (const Exception &) {
        // Gone or changed meanwhile: the view stays empty, and the error that matters is the
        // new one.
        m_shownPicturePath.clear();
    }
}

void MainWindow::clearPicture()
{
    // Cancelled first, so that a load still under way does not bring a picture back into the
    // emptied view.
    m_viewedPictures.cancel();
    m_pictureView->clearPicture();
    m_shownPicturePath.clear();
}

// Does not wrap round: in a list of 5, index 4 returns without loading anything. With no selection
// it starts at the first file, and showPreviousPicture at the last.
void MainWindow::showNextPicture()
{
    const int index = m_fileList->itemIndex();
    if (index == -1)
        m_fileList->setItemIndex(0);
    else if (index < m_fileList->count() - 1)
        m_fileList->setItemIndex(index + 1);
    else
        return;
    showPicture(m_fileList->fileName());
}

void MainWindow::showPreviousPicture()
{
    const int index = m_fileList->itemIndex();
    if (index == -1)
        m_fileList->setItemIndex(m_fileList->count() - 1);
    else if (index > 0)
        m_fileList->setItemIndex(index - 1);
    else
        return;
    showPicture(m_fileList->fileName());
}

// The current row is not loaded again. End in an empty list asks for row -1, which the range check
// turns away.
void MainWindow::showPictureAt(int row)
{
    if (row < 0 || row >= m_fileList->count() || row == m_fileList->itemIndex())
        return;
    m_fileList->setItemIndex(row);
    showPicture(m_fileList->fileName());
}

// Returns whether the key was one of the stepping keys, even if there was no further picture to
// step to.
bool MainWindow::stepByKey(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
        handle([this] { showNextPicture(); });
        break;
    case Qt::Key_Left:
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
        handle([this] { showPreviousPicture(); });
        break;
    case Qt::Key_Home:
        handle([this] { showPictureAt(0); });
        break;
    case Qt::Key_End:
        handle([this] { showPictureAt(m_fileList->count() - 1); });
        break;
    default:
        return false;
    }
    updateCommandStates();
    return true;
}

void MainWindow::fitPictureInWindow()
{
    // The wish is kept even when applyFit returns early, so a later applyFit can carry it out. A
    // zoom by percentage ends it.
    m_pictureFitted = true;
    applyFit();
}

void MainWindow::applyFit()
{
    // A window not shown yet has no size to fit into; it fits when it is shown.
    if (!m_pictureFitted || !m_pictureView->hasPicture() || !isVisible())
        return;
    const QSize natural = m_pictureView->naturalSize();
    // The 8 is twice the offset of 4 at which buildViews places the view in its holder: a viewport
    // of 808 x 608 leaves 800 x 600. maximumViewportSize leaves scroll bars out, so the result
    // does not change with their being shown.
    const QSize fitted
        = sizeFittedInto(natural, m_pictureArea->maximumViewportSize() - QSize(8, 8));
    if (fitted == natural) {
        m_pictureView->setNaturalSize();
        m_zoomPercent = 100;
    } else {
        m_pictureView->setZoomedSize(fitted);
        m_zoomPercent = shownPercent(natural, fitted);
    }
}

void MainWindow::zoomInByStep()
{
    zoomAbout(zoomStepAbove(m_zoomPercent), m_pictureArea->viewport()->rect().center());
}

void MainWindow::zoomOutByStep()
{
    zoomAbout(zoomStepBelow(m_zoomPercent), m_pictureArea->viewport()->rect().center());
}

// The point of the picture under the anchor stays there.
void MainWindow::zoomAbout(int percent, QPoint anchor)
{
    QWidget *viewport = m_pictureArea->viewport();
    const QSize before = m_pictureView->size();
    // Taken before the zoom, as zoomPicture resizes the view the point is measured in.
    const QPointF spot = m_pictureView->mapFrom(viewport, anchor);
    m_zoomPercent = percent;
    zoomPicture(percent);
    const QSize after = m_pictureView->size();
    // An empty size before the zoom would divide by zero below.
    if (before.isEmpty() || after.isEmpty())
        return;
    // Example: x 100 in a view 400 wide becomes 200 at 800 wide. If that now lies at 250 in the
    // viewport and the anchor is at 150, the horizontal bar moves on by 100. A scroll bar keeps to
    // its range, so near an edge the point may still shift.
    const QPoint moved = m_pictureView->mapTo(viewport,
        QPoint(qRound(spot.x() * after.width() / before.width()),
            qRound(spot.y() * after.height() / before.height())));
    QScrollBar *across = m_pictureArea->horizontalScrollBar();
    QScrollBar *down = m_pictureArea->verticalScrollBar();
    across->setValue(across->value() + moved.x() - anchor.x());
    down->setValue(down->value() + moved.y() - anchor.y());
}

// Works from the natural size, so zooms do not build on one another. It does not set
// m_zoomPercent; the callers do that first.
void MainWindow::zoomPicture(int percent)
{
    m_pictureFitted = false;
    m_pictureView->setNaturalSize();
    // Pending events run here, so the natural size is read only afterwards.
    QCoreApplication::processEvents();
    m_pictureView->setZoomedSize(zoomedSize(m_pictureView->naturalSize(), percent));
}

void MainWindow::zoomToHalf()
{
    m_zoomPercent = 50;
    zoomPicture(m_zoomPercent);
}

void MainWindow::zoomToDouble()
{
    m_zoomPercent = 200;
    zoomPicture(m_zoomPercent);
}

void MainWindow::zoomToActualSize()
{
    m_pictureView->setNaturalSize();
    m_zoomPercent = 100;
    m_pictureFitted = false;
}

void MainWindow::zoomToTypedPercent()
{
    const auto text = m_prompts.input(QStringLiteral("Zoom by...."),
        QStringLiteral("Type in the percentage you want to zoom by: "), QString());
    if (!text)
        return;
    // A cancelled box, text that is no integer and 0 leave the zoom as it was.
    const auto percent = tryParseInteger(*text);
    if (!percent || *percent == 0)
        return;
    m_zoomPercent = *percent;
    zoomPicture(m_zoomPercent);
}

// Adds to the percentage now shown, also after a fit: 37 becomes 87. No anchor point is held,
// unlike in zoomInByStep.
void MainWindow::zoomIn()
{
    m_zoomPercent += 50;
    zoomPicture(m_zoomPercent);
}

void MainWindow::openDirectory()
{
    OpenDirectoryDialog &dialog = m_windows.openDirectoryDialog();
    if (dialog.exec() != QDialog::Accepted || !QFileInfo(dialog.directoryPath()).isDir())
        return;
    showDirectoryInLists(dialog.directoryPath());
    applyKindMask();
    // The list was read again and lost its selection, also in the folder it showed already.
    updateCommandStates();
}

void MainWindow::printPicture()
{
    if (!m_pictureView->hasPicture())
        return;
    PrintDialog &dialog = m_windows.printDialog();
    const QSize screenDpi(logicalDpiX(), logicalDpiY());
    // A metafile has no pixels of its own: its vectors are printed.
    const PrintedPicture picture = m_pictureView->metafile()
        ? PrintedPicture(m_pictureView->metafile())
        : PrintedPicture(m_pictureView->picture());
    // The painter keeps its own copies, as the dialog is not destroyed here and references to
    // these locals would dangle.
    dialog.setPagePainter([picture, screenDpi](QPrinter &printer, PageFit fit) {
        paintPrintedPage(printer, picture, screenDpi, fit);
    });
    const QFileInfo shown(m_shownPicturePath);
    // Only the last suffix is replaced: "lake.day1.jpg" suggests "lake.day1.pdf" in the same
    // folder.
    dialog.setSuggestedPdfName(
        shown.dir().filePath(shown.completeBaseName() + QStringLiteral(".pdf")));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The namespace is needed, as the plain name would find this member function and hide the free
    // one.
    lumipane::printPicture(dialog.printer(), picture, screenDpi, dialog.pageFit());
}

} // namespace lumipane
