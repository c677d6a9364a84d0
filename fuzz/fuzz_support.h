#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstdint>

#include <QByteArray>
#include <QString>

// Shared by the fuzz targets: a failed check prints what broke and aborts, which libFuzzer
// records as a crash together with the input that caused it.
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(                                                                          \
                stderr, "check failed: %s\n  %s\n", #condition, qPrintable(QString(detail)));      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace lumipane::fuzz {

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Splits the input at its first NUL byte: one part for each of two inputs.
inline std::pair<QByteArray, QByteArray> splitAtNul(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0)
        return { bytes, QByteArray() };
    return { bytes.left(nul), bytes.mid(nul + 1) };
}

} // namespace lumipane::fuzz
