#pragma once

#include <chrono>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "shared/files/directory_listing.h"

class QSocketNotifier;

namespace lumipane {

class Prompts;

// The entries that came and went in a folder between two looks at it. An entry that changed its
// kind (a file replaced by a folder of the same name) went as the one and came as the other.
struct FolderChange
{
    QList<DirectoryEntry> added;
    QList<DirectoryEntry> removed;
    bool isEmpty() const { return added.isEmpty() && removed.isEmpty(); }
};

// Follows one folder as other programs change it (a camera import, a restore from the trash, a
// delete). A burst of changes, writes into its files included, is reported once the folder has
// been quiet for quietTime, or after longestWait while the burst goes on; the report holds the
// entries that came and went since the last one.
//
// inotify watches the folder by its own bytes: QFileSystemWatcher takes paths as UTF-8 text and
// cannot follow a folder whose name is not, and it says nothing of writes into the files.
class FolderWatcher : public QObject
{
    Q_OBJECT
public:
    explicit FolderWatcher(Prompts &prompts, QObject *parent = nullptr,
        std::chrono::milliseconds quietTime = std::chrono::milliseconds(250),
        std::chrono::milliseconds longestWait = std::chrono::milliseconds(2000));
    ~FolderWatcher() override;

    // Follows this folder from the entries it has now; the folder followed already stays as it is.
    void watch(const QString &folder);
    QString folder() const { return m_folder; }
    // Reports at once what changed since the last report, if anything: the program's own changes
    // are shown without waiting for the quiet moment.
    void checkNow();

signals:
    void changed(const FolderChange &change);

private:
    void takeEvents();

    int m_inotify = -1;
    int m_watch = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_quiet;
    QElapsedTimer m_burst;
    std::chrono::milliseconds m_longestWait;
    QString m_folder;
    QList<DirectoryEntry> m_entries;
};

} // namespace lumipane
