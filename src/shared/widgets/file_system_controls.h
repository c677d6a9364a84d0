#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

#include "shared/files/directory_listing.h"
#include "shared/files/folder_watcher.h"
#include "shared/widgets/choice_list.h"

namespace lumipane {

class DirectoryList;
class Prompts;
class FileList;

// The mounted volumes, "/" first; choosing one moves the linked directory list to its root. A
// volume whose root cannot be entered is reported in the error box.
class VolumeBox : public QComboBox
{
    Q_OBJECT
public:
    explicit VolumeBox(Prompts &prompts, QWidget *parent = nullptr);
    void setDirList(DirectoryList *list) { m_dirList = list; }
    // Selects the volume whose root is the longest prefix of the path.
    void setDrive(const QString &path);
    QString drive() const;
    // Reads the mounted volumes again.
    void refresh();
    void showPopup() override;

private:
    void enterVolume(int index);
    QPointer<DirectoryList> m_dirList;
};

// The current directory, its ancestors and its subdirectories; entering an item changes the
// directory, moves the linked file list there, makes it the working directory and emits
// directoryChanged. It starts on the working directory but reads it only when given a folder or
// told to list: a window that enters another folder at once reads only that one.
class DirectoryList : public QListWidget
{
    Q_OBJECT
public:
    explicit DirectoryList(Prompts &prompts, QWidget *parent = nullptr);
    void setFileList(FileList *list) { m_fileList = list; }
    QString directory() const { return m_directory; }
    // Raises Exception when the directory cannot be entered; the same directory changes nothing
    // but is listed if it was not yet.
    void setDirectory(const QString &path);
    // Lists the directory it holds unless it has done so.
    void ensureListed();
    // Lists its directory again when folders came or went there, on the item it was on.
    void follow(const FolderChange &change);
    // Hidden (dot) folders are left out unless asked for.
    void setShowsHiddenFolders(bool shown) { m_showsHiddenFolders = shown; }

signals:
    void directoryChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();
    // A folder that cannot be entered is reported; the list then shows what is there now.
    void enterItem(QListWidgetItem *item);
    Prompts &m_prompts;
    QString m_directory;
    bool m_listed = false;
    bool m_showsHiddenFolders = false;
    QPointer<FileList> m_fileList;
};

// The visible files of a directory that match a mask, in natural order; a file reached with the
// keys is chosen as by a click. Items show each name with replacement marks for bytes that are
// not UTF-8 and carry the name itself.
class FileList : public ChoiceList
{
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);
    QString directory() const { return m_directory; }
    // Lists the directory unless the list already shows it.
    void setDirectory(const QString &path);
    // Lists the directory, reading it again when the list already shows it.
    void listDirectory(const QString &path);
    QString mask() const { return m_mask; }
    // A list that shows its directory reads it again with the new mask; one not yet given a
    // directory waits for it.
    void setMask(const QString &mask);
    // Full path of the selected file, empty when nothing is selected.
    QString fileName() const;
    // The file name of a row, as the program carries names.
    QString nameAt(int row) const;
    // The row of a name: the exact name first, else one that differs only by case; -1 if none.
    int indexOfName(const QString &name) const;
    // The selected file's row, -1 when nothing is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    // Lists the directory again; nothing is selected afterwards.
    void refreshList();
    // Follows a change of its directory: the files that went leave the list, those of its mask
    // that came join it in their place, and the selected file stays selected. When the selected
    // file goes, the one that followed it, else the one before, is selected; true then.
    bool follow(const FolderChange &change);
    // Empties the list (it keeps its directory); the next setDirectory reads it again.
    void clear();

protected:
    // Files dragged out to other programs go as a copy of their local file URLs.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    Qt::DropActions supportedDropActions() const override;

private:
    QString m_directory;
    QString m_mask = QStringLiteral("*.*");
    bool m_listed = false;
};

} // namespace lumipane
