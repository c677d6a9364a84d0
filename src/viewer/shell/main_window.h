#pragma once

#include <memory>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include "shared/report_errors.h"

class QAction;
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
class OpenDirectoryDialog;
class OptionsDialog;
class ShowEditorWindow;
class ShowPrefsDialog;
class PlayerWindow;
class AddShortcutDialog;
class DeleteShortcutDialog;
class Options;
class DirectoryShortcuts;
class ThumbnailTile;
class TilePictureLoader;

// The viewer's main window: side-bar browser, thumbnail and picture views, menus, tool bars and
// status bar. Handlers stay thin; each subsystem's members live in a source file of their own.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The windows created after this one, handed over by the program once they exist.
    struct Windows
    {
        OpenDirectoryDialog *openDirectoryDialog = nullptr;
        OptionsDialog *optionsDialog = nullptr;
        ShowEditorWindow *showEditor = nullptr;
        ShowPrefsDialog *showPrefsDialog = nullptr;
        PlayerWindow *player = nullptr;
        AddShortcutDialog *addShortcutDialog = nullptr;
        DeleteShortcutDialog *deleteShortcutDialog = nullptr;
    };

    MainWindow(Options &options, Prompts &prompts, const QString &programFile,
           QWidget *parent = nullptr);
    ~MainWindow() override;

    void setWindows(const Windows &windows) { m_windows = windows; }
    // The directory-shortcut list, made with the window on its "Short&cuts" menu.
    DirectoryShortcuts &shortcuts() { return *m_shortcuts; }

    // State of the window.
    QList<ThumbnailTile *> Tiles;
    int NextTileLeft = 0;
    int NextTileTop = 0;
    int PictureCount = 0;
    QString PopupFileName;
    int ZoomPercent = 0;
    bool CommandLineDone = false;

    // Controls.
    BandBar *CoolBar1;
    QToolBar *ToolBar1;
    QToolBar *ToolBar2;
    QFrame *Panel1;
    QFrame *Panel2;
    VolumeBox *DriveComboBox1;
    QFrame *Panel3;
    QLabel *Panel5;
    DirectoryList *DirectoryListBox1;
    QSplitter *Splitter1;
    QFrame *Panel4;
    QLabel *Panel6;
    QTabBar *PageControl1;
    FileList *FileListBox1;
    QSplitter *Splitter2;
    QTabWidget *PageControl2;
    QWidget *TabSheet5;
    QScrollArea *ScrollBox1;
    QWidget *TabSheet6;
    QScrollArea *ScrollBox2;
    PictureView *Image1;
    QStatusBar *StatusBar1;
    QList<QLabel *> StatusPanels;
    QMenu *PopupMenu1;
    QMenu *PopupMenu2;
    QMenu *PopupMenu3;
    QTimer *Timer1;

    // Menu items and tool buttons.
    QAction *fILES1, *OpenDirectory1, *Print1, *Exit1;
    QAction *Edit1, *Del1, *Copy1, *Move1;
    QAction *View1, *Previous1, *Next1, *Thumbnail1, *FullScreenView1, *Zoom1, *N501, *N1001,
            *N2001, *Other1, *Toolbar4, *Sidebar1;
    QAction *SlideShow1, *CreateShow1, *RunaShow1, *SlideShowofcurrentDirectory1;
    QAction *Tools1, *Option1, *Shortcuts1, *AddNewShortcut1, *DeleteShortcut1, *N6;
    QAction *Help1, *Help2, *About1;
    QAction *Del2, *Copy2, *Move2, *FullScreenView2;
    QAction *N502, *N1002, *N2002, *Other2;
    QToolButton *ToolButton15, *ToolButton7, *ToolButton8, *ToolButton1, *ToolButton10,
            *ToolButton17, *ToolButton16, *ToolButton2, *ToolButton11, *ToolButton12;
    QToolButton *ToolButton3, *ToolButton4, *ToolButton5;

    // Main window operations.
    void UpdateCommandStates();
    void ApplyColors();
    void MirrorShortcuts();

    // Browsing and the picture view.
    void SelectDefaultTab();
    void ApplyKindMask();
    void ShowPicture(const QString &path);
    void ClearPicture();
    void NextPicture();
    void PreviousPicture();
    void ZoomPicture(int percent);
    QString CurrentDirectoryPath() const;

    // Thumbnail view.
    void BuildThumbnailView();
    void AddThumbnail(const QString &name);
    void ArrangeThumbnails();
    void ClearThumbnailView();
    void ThumbnailClick(ThumbnailTile &tile);
    void ThumbnailMouseDown(ThumbnailTile &tile, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                            QPoint at);

    // Handlers.
    void DirectoryListBox1Change();
    void PageControl1Change();
    void FileListBox1Click();
    void DirectoryListBox1Enter();
    void DirectoryListBox1Exit();
    void FileListBox1Enter();
    void FileListBox1Exit();
    void Next1Click();
    void Previous1Click();
    void N501Click();
    void N2001Click();
    void N1001Click();
    void Other1Click();
    void ToolButton16Click();
    void OpenDirectory1Click();
    void Print1Click();
    void Exit1Click();
    void Toolbar4Click();
    void Sidebar1Click();
    void Help2Click();
    void About1Click();
    void Timer1Timer();
    void Panel2Resize();
    void Option1Click();
    void AddNewShortcut1Click();
    void DeleteShortcut1Click();
    void ShortcutClick(QAction *item);
    void Del1Click();
    void Copy1Click();
    void Move1Click();
    void Thumbnail1Click();
    void FullScreenView1Click();
    void CreateShow1Click();
    void RunaShow1Click();
    void SlideShowofcurrentDirectory1Click();
    void Del2Click();
    void Copy2Click();
    void Move2Click();
    void FullScreenView2Click();

    // Dropped files and the command line, played as slide shows.
    void FormActivate();
    void PlayDroppedFiles(const QStringList &paths);
    // The picture paths the program was started with, played on the first activation.
    void setCommandLine(const QStringList &arguments) { m_commandLine = arguments; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBars();
    void buildSideBar();
    void buildViews();
    void buildStatusBar();
    void FormCreate();
    void FormResize();
    // False when the user kept the window open.
    bool FormClose();
    void enterRememberedDirectory();
    // Sets the drive box to the volume of the directory list's directory.
    void followDirectoryWithDrive();
    void setCaptionActive(QLabel *caption, bool active);
    // True when the file list has a selection; otherwise says what to do first.
    bool fileSelectedFor(const QString &action);
    // Thumbnail view helpers.
    void reportThumbnailProgress();
    void renewThumbnailView();
    void fitThumbnailArea();
    QSize tilePictureBox() const;
    // Runs a handler body, reporting any error in the error box.
    template<typename Body>
    void handle(Body &&body)
    {
        reportErrors(m_prompts, std::forward<Body>(body));
    }

    Options &m_options;
    Prompts &m_prompts;
    QString m_programFile;
    Windows m_windows;
    std::unique_ptr<DirectoryShortcuts> m_shortcuts;
    QStringList m_commandLine;
    int m_thumbnailProgress = 0;
    TilePictureLoader *m_tileLoader = nullptr;  // set while a build runs
};

// "Lumipane - v3.2": the program's title and the main window's caption.
extern const QString ApplicationTitle;

} // namespace lumipane
