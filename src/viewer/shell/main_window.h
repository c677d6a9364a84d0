#pragma once

#include <memory>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include "shared/errors/report_errors.h"
#include "shared/files/folder_watcher.h"
#include "viewer/shell/program_windows.h"
#include "viewer/shell/viewed_picture_loader.h"

class QAction;
class QKeyEvent;
class QFrame;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace lumipane {

class BandBar;
class DirectoryList;
class VolumeBox;
class FileList;
class PictureView;
class Prompts;
class Options;
class DirectoryShortcuts;
class ShortcutMenu;
class ThumbnailTile;
class TilePictureLoader;
struct LoadedPicture;

// The viewer's main window: side-bar browser, thumbnail and picture views, menus, tool bars and
// status bar. Handlers stay thin; each subsystem's members live in a source file of their own.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `windows` makes the other windows when this one first needs them.
    // The window opens on viewedPicture, in its folder, when one is given.
    MainWindow(Options &options, Prompts &prompts, ProgramWindows &windows,
        const QString &programFile, const QString &viewedPicture = QString(),
        QWidget *parent = nullptr);
    ~MainWindow() override;

    // The directory-shortcut list, made with the window on its "Short&cuts" menu.
    DirectoryShortcuts &shortcuts() { return *m_shortcuts; }
    // The picture paths the program was started with, played once the window is first shown.
    void setCommandLine(const QStringList &arguments) { m_commandLine = arguments; }

    // The current directory with a trailing separator.
    QString currentDirectoryPath() const;
    // The number of pictures counted at the last directory change.
    int pictureCount() const { return m_pictureCount; }
    int zoomPercent() const { return m_zoomPercent; }
    // Blocks until the pictures decoded ahead of time are ready.
    void waitForPreparedPictures() { m_viewedPictures.waitForDone(); }
    const QList<ThumbnailTile *> &tiles() const { return m_tiles; }
    // Where the next tile of the thumbnail view goes.
    QPoint nextTilePosition() const { return { m_nextTileLeft, m_nextTileTop }; }
    // The file of the tile the tile menu was last opened on.
    QString tileMenuFileName() const { return m_tileMenuFileName; }
    bool commandLineDone() const { return m_commandLineDone; }

public slots:
    // Shows the picture-kind tab; a change of tab lists the files of that kind.
    void selectPictureKind(int index);
    void showSelectedPicture();
    void buildThumbnailView();
    void arrangeThumbnails();
    void clearThumbnailView();
    // Lists the shortcuts in the "Short&cuts" menu and the Open button's drop-down menu.
    void mirrorShortcuts();
    void addNewShortcut();
    void deleteShortcuts();
    void showSelectedFullScreen();
    void runShow();
    void playDirectoryShow();
    // Plays the pictures of the command line as a slide show, once.
    void playCommandLine();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBars();
    void buildSideBar();
    void buildViews();
    void buildStatusBar();
    // False when the user kept the window open; otherwise saves what the next start needs.
    bool prepareToClose();
    // The folder of the viewed picture when there is one; else the remembered directory when
    // the options keep one and it can be entered; else the working one. True when it is the
    // viewed picture's.
    bool enterFirstDirectory(const QString &viewedPicture);
    // Enters the folder of a picture on the kind tab that lists it.
    void enterFolderOf(const QString &picture);
    // The picture the window opens on, in the picture view: the viewed one, in the folder
    // entered, or on the very first start the folder's first.
    void showFirstPicture(const QString &viewedPicture);
    // The stored place and side-bar width; keepWindowPlace stores them back into the options.
    void placeWindow();
    void keepWindowPlace();
    void enterRememberedDirectory();
    // The folder list enters the folder, and the volume box and the file list follow it.
    void showDirectoryInLists(const QString &directory);
    // Sets the volume box to the volume of the directory list's directory.
    void followDirectoryWithVolume();
    void setCaptionActive(QLabel *caption, bool active);
    // True when the file list has a selection; otherwise says what to do first.
    bool fileSelectedFor(const QString &action);

    void updateCommandStates();
    void applyColors();
    void updateClock();
    void fitVolumeBox();
    void toggleToolBar();
    void toggleSideBar();
    void showHelp();
    void showAbout();
    void exitProgram();
    void editOptions();
    void openShortcut(QAction *item);

    // Browsing and the picture view.
    void selectDefaultTab();
    // Makes a tab current without the tab change, for callers that apply its mask themselves.
    void setKindTabQuietly(int index);
    // The tab change: the files of the new kind, the focus on them, no picture.
    void applyPictureKind();
    void applyKindMask();
    void resetForNewDirectory();
    // Counts the folder's pictures for the kind tab chosen and shows "Files: N".
    void showPictureCount();
    // Counts again when the tab chosen since the last count counts other files.
    void recountForKindTab();
    // The lists, the count and the tiles follow a change of the folder, made outside or by the
    // program; when the selected file went, the one after it is shown.
    void followFolderChange(const FolderChange &change);
    void openDirectory();
    void printPicture();
    void showPicture(const QString &path);
    void clearPicture();
    void restoreShownPicture();
    // Has the pictures beside the selected one in the file list decoded ahead of time.
    void prepareNeighbours(const QString &shown);
    // False when another picture was asked for during the decode.
    bool decodeIntoView(const QString &path);
    void showNextPicture();
    void showPreviousPicture();
    void zoomPicture(int percent);
    void zoomToHalf();
    void zoomToActualSize();
    void zoomToDouble();
    void zoomToTypedPercent();
    void zoomIn();
    // Beyond the fixed percentages: fitting into the view, and steps in and out of the zoom
    // ladder about a point of the view's viewport.
    void fitPictureInWindow();
    void applyFit();
    void zoomInByStep();
    void zoomOutByStep();
    void zoomAbout(int percent, QPoint anchor);
    // The picture view's own keys: next, previous, first and last; false for any other key.
    bool stepByKey(int key);
    void showPictureAt(int row);
    void followFullScreenPicture(const QString &path);

    // File operations on the file list's selection and on the tile menu's file.
    void deleteSelectedFile();
    void copySelectedFile();
    void moveSelectedFile();
    void deleteTileFile();
    void copyTileFile();
    void moveTileFile();
    void showTileFullScreen();

    // Thumbnail view.
    // A build stops at a picture that cannot be decoded and reports it; a folder change leaves it
    // out without a word, as it may still be being written.
    enum class TileSource { Build, FolderChange };
    // Makes the tiles of these names, waiting for their pictures in the busy state.
    void loadTiles(const QStringList &names, TileSource source);
    // One build of the view for the folder and kind tab chosen, until it ends or is cancelled.
    void buildThumbnails(bool takeFocus);
    void addThumbnail(const QString &name, const LoadedPicture &picture);
    // Keeps a change of the folder for the tiles, which take it up when the change has been
    // handled (the folder's shared read is over) and no tiles are being made.
    void followFolderWithThumbnails(const FolderChange &change);
    // Drops the tiles of the pictures that went and makes those of the pictures that came.
    void takeUpTileChange();
    void showTilePicture(ThumbnailTile &tile);
    void openTileMenu(ThumbnailTile &tile, Qt::MouseButton button, QPoint at);
    // The grid's keys: arrows, Home and End move the current tile; Enter shows its picture; Del,
    // Ctrl+C and Ctrl+M act on its file; the menu key opens its menu. True for a key of the grid,
    // which acts only when act is set (not for the shortcut check before the key).
    bool tileGridKey(const QKeyEvent &key, bool act);
    void setCurrentTile(int index);
    // Shows or hides the mark of the current tile, which shows while the grid has the focus.
    void markCurrentTile(bool marked);
    void reportThumbnailProgress();
    void renewThumbnailView();
    void fitThumbnailArea();
    QSize tilePictureBox() const;

    // Slide shows.
    void openShowEditor();
    void playDroppedFiles(const QStringList &paths);

    // Runs a handler body, reporting any error in the error box.
    template <typename Body> void handle(Body &&body)
    {
        reportErrors(m_prompts, std::forward<Body>(body));
    }

    Options &m_options;
    Prompts &m_prompts;
    ProgramWindows &m_windows;
    QString m_programFile;
    std::unique_ptr<DirectoryShortcuts> m_shortcuts;
    // The shortcuts listed in the "Short&cuts" menu and in the Open button's drop-down menu.
    ShortcutMenu *m_shortcutItems = nullptr;
    ShortcutMenu *m_openDropDownItems = nullptr;
    QStringList m_commandLine;
    bool m_commandLineDone = false;
    bool m_dragHoldsLocalFiles = false;
    int m_thumbnailProgress = 0;
    TilePictureLoader *m_tileLoader = nullptr; // set while a build runs
    bool m_buildCancelled = false; // the build under way is to stop at its next wait
    bool m_buildAgain = false; // and then to start over
    int m_currentTile = -1; // the tile the grid's keys act on; -1 for none
    QMetaObject::Connection m_fullScreenFollower;
    FolderWatcher *m_folderWatcher = nullptr;
    // The view was built and follows the folder; the change its tiles are still to follow.
    bool m_thumbnailViewBuilt = false;
    FolderChange m_tileChange;
    QTimer *m_tileFollower = nullptr;

    QList<ThumbnailTile *> m_tiles;
    int m_nextTileLeft = 0;
    int m_nextTileTop = 0;
    int m_pictureCount = 0;
    int m_countedKindTab = -1; // the kind tab of the last count; -1 before any folder change
    QString m_tileMenuFileName;
    QString m_lastTargetFolder; // of copies and moves, where the next one's dialog opens
    QString m_shownPicturePath; // of the picture view's picture, to decode it again
    ViewedPictureLoader m_viewedPictures;
    // So that a picture decoded while the thumbnail view was asked for leaves that view in front.
    quint64 m_thumbnailViewsAsked = 0;
    int m_zoomPercent = 0;
    // The picture follows the view's size until a zoom command asks for a percentage.
    bool m_pictureFitted = false;

    // Tool bars, side bar, views and status bar.
    BandBar *m_bandBar = nullptr;
    QToolBar *m_mainBar = nullptr;
    QToolBar *m_editBar = nullptr;
    QFrame *m_sideBar = nullptr;
    QFrame *m_volumePanel = nullptr;
    VolumeBox *m_volumeBox = nullptr;
    QFrame *m_directoryPanel = nullptr;
    QLabel *m_directoryCaption = nullptr;
    DirectoryList *m_directoryList = nullptr;
    QSplitter *m_browserSplitter = nullptr;
    QFrame *m_filePanel = nullptr;
    QLabel *m_fileCaption = nullptr;
    QTabBar *m_kindTabs = nullptr;
    FileList *m_fileList = nullptr;
    QSplitter *m_mainSplitter = nullptr;
    QTabWidget *m_viewTabs = nullptr;
    QWidget *m_thumbnailPage = nullptr;
    QScrollArea *m_thumbnailArea = nullptr;
    QWidget *m_picturePage = nullptr;
    QScrollArea *m_pictureArea = nullptr;
    PictureView *m_pictureView = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_datePanel = nullptr;
    QLabel *m_timePanel = nullptr;
    QLabel *m_fileCountPanel = nullptr;
    QLabel *m_progressPanel = nullptr;
    QTimer *m_clockTimer = nullptr;

    // Menus and menu items.
    QMenu *m_zoomMenu = nullptr;
    QMenu *m_shortcutsMenu = nullptr;
    QMenu *m_tileMenu = nullptr;
    QMenu *m_zoomDropDown = nullptr;
    QMenu *m_openDropDown = nullptr;
    QAction *m_openDirectoryAction = nullptr, *m_printAction = nullptr, *m_exitAction = nullptr;
    QAction *m_deleteAction = nullptr, *m_copyAction = nullptr, *m_moveAction = nullptr;
    QAction *m_previousAction = nullptr, *m_nextAction = nullptr, *m_thumbnailViewAction = nullptr,
            *m_fullScreenAction = nullptr;
    QAction *m_zoom50Action = nullptr, *m_zoom100Action = nullptr, *m_zoom200Action = nullptr,
            *m_zoomOtherAction = nullptr, *m_fitAction = nullptr, *m_zoomInStepAction = nullptr,
            *m_zoomOutStepAction = nullptr;
    QAction *m_showToolBarAction = nullptr, *m_showSideBarAction = nullptr;
    QAction *m_showEditorAction = nullptr, *m_runShowAction = nullptr,
            *m_directoryShowAction = nullptr;
    QAction *m_optionsAction = nullptr, *m_addShortcutAction = nullptr,
            *m_deleteShortcutAction = nullptr;
    QAction *m_helpAction = nullptr, *m_aboutAction = nullptr;
    QAction *m_tileDeleteAction = nullptr, *m_tileCopyAction = nullptr, *m_tileMoveAction = nullptr,
            *m_tileFullScreenAction = nullptr;
    QAction *m_zoom50DropDownAction = nullptr, *m_zoom100DropDownAction = nullptr,
            *m_zoom200DropDownAction = nullptr, *m_zoomOtherDropDownAction = nullptr,
            *m_fitDropDownAction = nullptr;

    // Tool buttons.
    QToolButton *m_openButton = nullptr, *m_previousPictureButton = nullptr,
                *m_nextPictureButton = nullptr, *m_printPictureButton = nullptr,
                *m_thumbnailViewButton = nullptr, *m_fullScreenViewButton = nullptr,
                *m_zoomButton = nullptr, *m_showEditorButton = nullptr, *m_runShowButton = nullptr,
                *m_directoryShowButton = nullptr;
    QToolButton *m_deleteFileButton = nullptr, *m_copyFileButton = nullptr,
                *m_moveFileButton = nullptr;
};

// "Lumipane - v3.2": the program's title and the main window's caption.
extern const QString ApplicationTitle;

} // namespace lumipane
