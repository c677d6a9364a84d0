#pragma once

#include <cstring>

#include <QByteArray>
#include <QtEndian>

namespace lumipane {

// Little-endian reads inside one span of a metafile. A read that does not fit gives 0, so every
// record checks its length with has() before it trusts what it reads.
class MetafileBytes
{
public:
    MetafileBytes(const QByteArray &bytes, qsizetype offset, qsizetype size)
        : m_data(bytes.constData() + offset)
        , m_size(size)
    { }

    qsizetype size() const { return m_size; }
    bool has(qint64 at, qint64 count) const
    {
        return at >= 0 && count >= 0 && at <= m_size && count <= m_size - at;
    }
    // The bytes at..at+count, or nullptr when they are not all there.
    const char *data(qint64 at, qint64 count) const
    {
        return has(at, count) ? m_data + at : nullptr;
    }
    // The span at..at+count, or an empty one when it is not all there.
    MetafileBytes sub(qint64 at, qint64 count) const
    {
        return has(at, count) ? MetafileBytes(m_data + at, count) : MetafileBytes(m_data, 0);
    }

    quint8 u8(qint64 at) const { return has(at, 1) ? quint8(m_data[at]) : 0; }
    quint16 u16(qint64 at) const { return read<quint16>(at); }
    qint16 i16(qint64 at) const { return read<qint16>(at); }
    quint32 u32(qint64 at) const { return read<quint32>(at); }
    qint32 i32(qint64 at) const { return read<qint32>(at); }
    float f32(qint64 at) const
    {
        const quint32 bits = u32(at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    MetafileBytes(const char *data, qsizetype size)
        : m_data(data)
        , m_size(size)
    { }

    template <typename T> T read(qint64 at) const
    {
        return has(at, sizeof(T)) ? qFromLittleEndian<T>(m_data + at) : T(0);
    }

    const char *m_data;
    qsizetype m_size;
};

} // namespace lumipane
