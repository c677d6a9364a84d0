#include "support/directory_opens.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>

namespace lumipane::test {

DirectoryOpens::DirectoryOpens(const QStringList &folders)
    : m_notifier(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_notifier < 0)
        qFatal("inotify is not available");
    for (const QString &folder : folders) {
        // Closes are watched too: the kernel merges an event with an identical one before it.
        const int watch = inotify_add_watch(
            m_notifier, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_NOWRITE);
        if (watch < 0)
            qFatal("cannot watch %s", qPrintable(folder));
        m_folderOfWatch.insert(watch, folder);
        m_opens.insert(folder, 0);
    }
}

DirectoryOpens::~DirectoryOpens()
{
    ::close(m_notifier);
}

int DirectoryOpens::count(const QString &folder)
{
    drain();
    return m_opens.value(folder);
}

void DirectoryOpens::drain()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(m_notifier, buffer, sizeof buffer);
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // An event without a name is the watched folder itself; the others are files in it.
            if (event->len == 0 && (event->mask & IN_OPEN) && (event->mask & IN_ISDIR))
                ++m_opens[m_folderOfWatch.value(event->wd)];
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace lumipane::test
