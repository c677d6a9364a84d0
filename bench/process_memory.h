#pragma once

#include <QFile>

namespace lumipane::bench {

// A memory field of this process in KiB ("VmRSS:" resident now, "VmHWM:" its high-water mark).
inline qint64 processMemoryKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Starts the high-water mark afresh from the resident memory now.
inline bool resetMemoryHighWater()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace lumipane::bench
