#include "support/metafile_writer.h"

#include <cmath>
#include <cstring>

#include <QtEndian>

namespace lumipane::test {

namespace {

void put16(QByteArray &bytes, int value)
{
    char field[2];
    qToLittleEndian<quint16>(quint16(value), field);
    bytes.append(field, 2);
}

void put32(QByteArray &bytes, qint64 value)
{
    char field[4];
    qToLittleEndian<quint32>(quint32(value), field);
    bytes.append(field, 4);
}

} // namespace

quint32 colorRef(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

qint64 floatBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

QByteArray littleEndian16(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        put16(bytes, v);
    return bytes;
}

QByteArray littleEndian32(std::initializer_list<qint64> values)
{
    QByteArray bytes;
    for (qint64 v : values)
        put32(bytes, v);
    return bytes;
}

QByteArray oneColorDib(const QSize &size, const QColor &color)
{
    const int stride = (size.width() * 3 + 3) / 4 * 4;
    QByteArray dib = littleEndian32({ 40, size.width(), size.height() });
    put16(dib, 1);
    put16(dib, 24);
    dib += littleEndian32({ 0, stride * size.height(), 0, 0, 0, 0 });
    for (int y = 0; y < size.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < size.width(); ++x)
            row.append(char(color.blue())).append(char(color.green())).append(char(color.red()));
        row.append(stride - row.size(), '\0');
        dib += row;
    }
    return dib;
}

WmfWriter::WmfWriter(int objectCount)
    : m_objectCount(objectCount)
{ }

WmfWriter::WmfWriter(const QRect &frame, int unitsPerInch, int objectCount)
    : m_objectCount(objectCount)
{
    put32(m_placeable, 0x9AC6CDD7);
    put16(m_placeable, 0);
    for (int v : { frame.left(), frame.top(), frame.left() + frame.width(),
             frame.top() + frame.height(), unitsPerInch })
        put16(m_placeable, v);
    put32(m_placeable, 0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(m_placeable.constData() + i);
    put16(m_placeable, checksum);
}

WmfWriter &WmfWriter::add(quint16 function, std::initializer_list<int> words)
{
    return addBytes(function, littleEndian16(words));
}

WmfWriter &WmfWriter::addBytes(quint16 function, const QByteArray &params)
{
    QByteArray padded = params;
    if (padded.size() % 2)
        padded.append('\0');
    put32(m_records, 3 + padded.size() / 2);
    put16(m_records, function);
    m_records += padded;
    return *this;
}

QByteArray WmfWriter::bytes() const
{
    QByteArray records = m_records;
    put32(records, 3);
    put16(records, 0);
    QByteArray header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x0300);
    put32(header, 9 + records.size() / 2);
    put16(header, m_objectCount);
    put32(header, 3);
    put16(header, 0);
    return m_placeable + header + records;
}

EmfWriter::EmfWriter(
    const QRect &frame, int handleCount, const QSize &devicePixels, const QSize &deviceMillimetres)
    : m_frame(frame)
    , m_handleCount(handleCount)
    , m_devicePixels(devicePixels)
    , m_deviceMillimetres(deviceMillimetres)
{ }

EmfWriter EmfWriter::ofPixels(const QSize &size, int handleCount)
{
    const int width = int(std::lround(size.width() * 2540.0 / 96));
    const int height = int(std::lround(size.height() * 2540.0 / 96));
    return EmfWriter(QRect(0, 0, width, height), handleCount);
}

EmfWriter &EmfWriter::add(quint32 type, std::initializer_list<qint64> values)
{
    return addBytes(type, littleEndian32(values));
}

EmfWriter &EmfWriter::addBytes(quint32 type, const QByteArray &params)
{
    QByteArray padded = params;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    put32(m_records, type);
    put32(m_records, 8 + padded.size());
    m_records += padded;
    ++m_recordCount;
    return *this;
}

QByteArray EmfWriter::bytes() const
{
    const QByteArray end = littleEndian32({ 14, 20, 0, 16, 20 });
    QByteArray header = littleEndian32({ 1, 88 });
    // Bounds in reference pixels, then the frame; both inclusive of their far edges, which name
    // the last pixel inside, as GDI writes them.
    const double perMmX = double(m_devicePixels.width()) / m_deviceMillimetres.width();
    const double perMmY = double(m_devicePixels.height()) / m_deviceMillimetres.height();
    const auto lastPixel = [](int start, int length, double perMm) {
        return length > 0 ? start + length - 100 / perMm : start;
    };
    const double right = lastPixel(m_frame.left(), m_frame.width(), perMmX);
    const double bottom = lastPixel(m_frame.top(), m_frame.height(), perMmY);
    header += littleEndian32(
        { std::lround(m_frame.left() * perMmX / 100), std::lround(m_frame.top() * perMmY / 100),
            std::lround(right * perMmX / 100), std::lround(bottom * perMmY / 100) });
    header += littleEndian32(
        { m_frame.left(), m_frame.top(), std::lround(right), std::lround(bottom) });
    header += littleEndian32(
        { 0x464D4520, 0x10000, 88 + m_records.size() + end.size(), m_recordCount + 2 });
    put16(header, m_handleCount);
    put16(header, 0);
    header += littleEndian32({ 0, 0, 0, m_devicePixels.width(), m_devicePixels.height(),
        m_deviceMillimetres.width(), m_deviceMillimetres.height() });
    return header + m_records + end;
}

} // namespace lumipane::test
