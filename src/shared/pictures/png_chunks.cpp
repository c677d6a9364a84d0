#include "shared/pictures/png_chunks.h"

#include <QIODevice>
#include <QtEndian>

namespace lumipane {

namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 signatureBytes = sizeof(signature) - 1;
// Length and type before a chunk's data, its check value after it.
constexpr qint64 chunkHeadBytes = 8;
constexpr qint64 chunkTailBytes = 4;

bool chunksWithin(QIODevice &device, qint64 end)
{
    if (device.read(signatureBytes) != QByteArray::fromRawData(signature, signatureBytes))
        return true;
    for (;;) {
        const QByteArray head = device.read(chunkHeadBytes);
        if (head.size() < chunkHeadBytes)
            return true; // cut short: the reader says so
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        const qint64 next = device.pos() + length + chunkTailBytes;
        if (next > end)
            return false;
        if (head.mid(4) == "IEND")
            return true;
        // Within the device's buffer for the small chunks most of a file is made of.
        if (!device.seek(next))
            return true;
    }
}

} // namespace

bool pngChunksWithinDevice(QIODevice &device)
{
    if (device.isSequential())
        return true;
    const qint64 start = device.pos();
    const bool within = chunksWithin(device, device.size());
    device.seek(start);
    return within;
}

} // namespace lumipane
