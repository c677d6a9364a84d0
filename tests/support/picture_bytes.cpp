#include "support/picture_bytes.h"

#include <array>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace lumipane::test {

namespace {

void put16(QByteArray &bytes, quint16 value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

// GIF variable-length codes, least significant bit first, in sub-blocks of at most 255 bytes.
class GifCodeWriter
{
public:
    void write(unsigned code, int width)
    {
        m_bits |= quint64(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_data += char(m_bits & 0xFF);
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray blocks()
    {
        if (m_count > 0)
            m_data += char(m_bits & 0xFF);
        QByteArray out;
        for (qsizetype at = 0; at < m_data.size(); at += 255) {
            const QByteArray block = m_data.mid(at, 255);
            out += char(block.size());
            out += block;
        }
        out += '\0';
        return out;
    }

private:
    QByteArray m_data;
    quint64 m_bits = 0;
    int m_count = 0;
};

QByteArray gifHeader(const QSize &size)
{
    QByteArray bytes("GIF89a");
    put16(bytes, quint16(size.width()));
    put16(bytes, quint16(size.height()));
    bytes += char(0xF7); // a global table of 256 colours
    bytes += '\0';
    bytes += '\0';
    QByteArray table(768, '\0');
    table[0] = char(0x20);
    table[1] = char(0x80);
    table[2] = char(0xC0);
    return bytes + table;
}

QByteArray imageDescriptor(const QSize &size)
{
    QByteArray bytes(1, ',');
    put16(bytes, 0);
    put16(bytes, 0);
    put16(bytes, quint16(size.width()));
    put16(bytes, quint16(size.height()));
    bytes += '\0';
    return bytes;
}

quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace

QByteArray encodedPicture(const char *format, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray oneColorGif(const QSize &size)
{
    // With 8-bit codes: clear 256, end 257, and each code after a clear names a run one longer
    // than the one before (258 = two pixels ...). A clear every 250 codes keeps codes 9 bits wide.
    constexpr unsigned clear = 256, end = 257, firstRun = 258;
    constexpr int longestRun = 250;
    GifCodeWriter codes;
    codes.write(clear, 9);
    qint64 left = qint64(size.width()) * size.height();
    int run = 1;
    while (left > 0) {
        if (run > longestRun) {
            codes.write(clear, 9);
            run = 1;
        }
        const int take = int(std::min<qint64>(run, left));
        codes.write(take == 1 ? 0 : firstRun + unsigned(take - 2), 9);
        left -= take;
        ++run;
    }
    codes.write(end, 9);
    return gifHeader(size) + imageDescriptor(size) + char(8) + codes.blocks() + ';';
}

QByteArray manyFrameGif(int frameCount)
{
    GifCodeWriter codes;
    codes.write(256, 9);
    codes.write(0, 9);
    codes.write(257, 9);
    const QByteArray frame = imageDescriptor(QSize(1, 1)) + char(8) + codes.blocks();
    QByteArray bytes = gifHeader(QSize(1, 1));
    bytes.reserve(bytes.size() + frame.size() * frameCount + 1);
    for (int i = 0; i < frameCount; ++i)
        bytes += frame;
    return bytes + ';';
}

QByteArray pictureClaimingSize(const char *format, const QSize &claimed)
{
    const QString kind = QString::fromLatin1(format);
    if (kind == QLatin1String("gif")) {
        // Both the screen and the frame claim the size.
        QByteArray bytes = oneColorGif(QSize(4, 4));
        for (const qsizetype at : { 6, 13 + 768 + 5 }) {
            qToLittleEndian(quint16(claimed.width()), bytes.data() + at);
            qToLittleEndian(quint16(claimed.height()), bytes.data() + at + 2);
        }
        return bytes;
    }
    QByteArray bytes = encodedPicture(format, QSize(13, 9));
    if (kind == QLatin1String("bmp")) {
        qToLittleEndian(qint32(claimed.width()), bytes.data() + 18);
        qToLittleEndian(qint32(claimed.height()), bytes.data() + 22);
    } else if (kind == QLatin1String("png")) {
        // IHDR follows the 8-byte signature: length, "IHDR", width, height ..., then its CRC.
        qToBigEndian(quint32(claimed.width()), bytes.data() + 16);
        qToBigEndian(quint32(claimed.height()), bytes.data() + 20);
        qToBigEndian(crc32(bytes.mid(12, 17)), bytes.data() + 29);
    } else if (kind == QLatin1String("jpeg")) {
        // The frame header: FF C0, length, precision, height, width.
        const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
        qToBigEndian(quint16(claimed.height()), bytes.data() + frame + 5);
        qToBigEndian(quint16(claimed.width()), bytes.data() + frame + 7);
    } else {
        qFatal("no claimed size for %s", format);
    }
    return bytes;
}

QByteArray pngWithOverlongChunk(ChunkPlace place)
{
    QByteArray png = encodedPicture("png", QSize(4, 4));
    QByteArray chunk(8, '\0');
    qToBigEndian<quint32>(1U << 30, chunk.data());
    chunk.replace(4, 4, "tEXt");
    chunk += "Comment";
    // After the signature and the header chunk, or before the end chunk.
    constexpr int afterHeader = 8 + 25;
    constexpr int endChunkBytes = 12;
    png.insert(place == ChunkPlace::BeforeData ? afterHeader : png.size() - endChunkBytes, chunk);
    return png;
}

} // namespace lumipane::test
