#pragma once

#include <initializer_list>

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QSize>

namespace lumipane::test {

// Metafiles written record by record, for tests that need a picture of a few records or a
// damaged one. Parameters are given as the file stores them.

// A WMF: placeable when given a frame and its units per inch, else plain.
class WmfWriter
{
public:
    explicit WmfWriter(int objectCount = 8);
    WmfWriter(const QRect &frame, int unitsPerInch, int objectCount = 8);

    // A record of the function with 16-bit parameters, in the file's (reversed) order.
    WmfWriter &add(quint16 function, std::initializer_list<int> words);
    WmfWriter &addBytes(quint16 function, const QByteArray &params);
    // The whole file, ending in the end record.
    QByteArray bytes() const;

private:
    QByteArray m_placeable;
    QByteArray m_records;
    int m_objectCount;
};

// An EMF whose frame is given in hundredths of a millimetre, drawn for a reference device of
// 96 pixels per inch unless told otherwise. The header's frame ends a reference pixel short of
// the given one, inclusive of the last pixel as GDI writes it.
class EmfWriter
{
public:
    explicit EmfWriter(const QRect &frame, int handleCount = 16,
        const QSize &devicePixels = QSize(960, 960),
        const QSize &deviceMillimetres = QSize(254, 254));
    // An EMF of the given size in pixels at 96 pixels per inch.
    static EmfWriter ofPixels(const QSize &size, int handleCount = 16);

    // A record of the type with 32-bit parameters.
    EmfWriter &add(quint32 type, std::initializer_list<qint64> values);
    EmfWriter &addBytes(quint32 type, const QByteArray &params);
    QByteArray bytes() const;

private:
    QRect m_frame;
    int m_handleCount;
    QSize m_devicePixels, m_deviceMillimetres;
    QByteArray m_records;
    int m_recordCount = 0;
};

// Helpers for parameters.
quint32 colorRef(const QColor &color);
qint64 floatBits(float value);
QByteArray littleEndian16(std::initializer_list<int> values);
QByteArray littleEndian32(std::initializer_list<qint64> values);
// A bottom-up 24-bit DIB (info header and pixels) of one colour.
QByteArray oneColorDib(const QSize &size, const QColor &color);

} // namespace lumipane::test
