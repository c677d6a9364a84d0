#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace lumipane::test {

// Counts how often folders are opened for reading while it lives, as the kernel reports it
// (inotify): the test of "this folder was read once" or "never read at all".
class DirectoryOpens
{
public:
    explicit DirectoryOpens(const QStringList &folders);
    ~DirectoryOpens();
    DirectoryOpens(const DirectoryOpens &) = delete;
    DirectoryOpens &operator=(const DirectoryOpens &) = delete;

    // The opens of one of the folders so far.
    int count(const QString &folder);

private:
    void drain();
    int m_notifier = -1;
    QHash<int, QString> m_folderOfWatch;
    QHash<QString, int> m_opens;
};

} // namespace lumipane::test
