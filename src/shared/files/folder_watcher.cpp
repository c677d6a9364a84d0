#include "shared/files/folder_watcher.h"

#include <QHash>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include "shared/errors/report_errors.h"
#include "shared/files/native_names.h"

namespace lumipane {

namespace {

constexpr uint32_t WatchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY
    | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool sameKind(const DirectoryEntry &a, const DirectoryEntry &b)
{
    return a.isDirectory == b.isDirectory && a.isRegularFile == b.isRegularFile;
}

FolderChange compareEntries(const QList<DirectoryEntry> &before, const QList<DirectoryEntry> &now)
{
    QHash<QString, const DirectoryEntry *> old;
    for (const DirectoryEntry &entry : before)
        old.insert(entry.name, &entry);
    FolderChange change;
    for (const DirectoryEntry &entry : now) {
        const DirectoryEntry *was = old.take(entry.name);
        if (was && sameKind(*was, entry))
            continue;
        if (was)
            change.removed << *was;
        change.added << entry;
    }
    for (const DirectoryEntry *gone : std::as_const(old))
        change.removed << *gone;
    return change;
}

} // namespace

FolderWatcher::FolderWatcher(Prompts &prompts, QObject *parent, std::chrono::milliseconds quietTime,
    std::chrono::milliseconds longestWait)
    : QObject(parent)
    , m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    , m_longestWait(longestWait)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietTime);
    connectReported(prompts, &m_quiet, &QTimer::timeout, this, &FolderWatcher::checkNow);
    // Without inotify (its limits reached) the program's own changes are still shown.
    if (m_inotify >= 0) {
        m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connectReported(
            prompts, m_notifier, &QSocketNotifier::activated, this, &FolderWatcher::takeEvents);
    }
}

FolderWatcher::~FolderWatcher()
{
    delete m_notifier;
    if (m_inotify >= 0)
        ::close(m_inotify);
}

void FolderWatcher::watch(const QString &folder)
{
    if (folder == m_folder)
        return;
    m_quiet.stop();
    if (m_watch >= 0)
        ::inotify_rm_watch(m_inotify, m_watch);
    m_folder = folder;
    // Watched before it is read, so that no change falls between the two.
    m_watch = m_inotify >= 0
        ? ::inotify_add_watch(m_inotify, nativeName(folder).constData(), WatchedEvents)
        : -1;
    m_entries = readDirectory(folder);
}

void FolderWatcher::takeEvents()
{
    alignas(inotify_event) char buffer[4096];
    bool ours = false;
    for (ssize_t size; (size = ::read(m_inotify, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // What is left of a folder followed before is not this folder's change; events lost
            // to a full queue may be.
            ours = ours || (event->wd == m_watch && !(event->mask & IN_IGNORED))
                || (event->mask & IN_Q_OVERFLOW);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (!ours)
        return;
    // Each change puts the report off until the burst is over, but a file written on and on
    // does not hold back the others' changes for long.
    if (!m_quiet.isActive())
        m_burst.start();
    if (m_burst.elapsed() < m_longestWait.count())
        m_quiet.start();
}

void FolderWatcher::checkNow()
{
    m_quiet.stop();
    if (m_folder.isEmpty())
        return;
    // Those told of the change read the folder as it was read here.
    const SharedDirectoryRead oneRead;
    QList<DirectoryEntry> now = readDirectory(m_folder);
    const FolderChange change = compareEntries(m_entries, now);
    m_entries = std::move(now);
    if (!change.isEmpty())
        emit changed(change);
}

} // namespace lumipane
