#pragma once

#include <atomic>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QPainter;

namespace lumipane {

// What one metafile may cost: the bytes held, the records split and the points they draw. A
// 7 MB file of 300,000 polylines takes seconds to draw; past these a file would take minutes
// and gigabytes, and is refused as too large.
struct MetafileLimits
{
    qsizetype megabytes = 64;
    qsizetype records = 2'500'000;
    qint64 points = 16'000'000;
};

// A Windows metafile (placeable or plain WMF, or EMF) split into its drawing records, which are
// played as vectors on any QPainter at any size. Every read of a record is checked against the
// record's own bytes, so a damaged file gives a partial picture at worst.
class Metafile
{
public:
    enum class Kind { Wmf, Emf };

    // One record: its type and where its parameters lie in the file.
    struct Record
    {
        quint32 type = 0;
        qsizetype offset = 0; // of the parameters, after the record's size and type
        qsizetype size = 0; // of the parameters
    };

    // Reads the header and splits the records, stopping at the end record or at the first record
    // that does not fit. Raises Exception with the reason when the header is not a metafile's or
    // gives no size, or saying that it is too large when it passes a limit.
    static Metafile read(const QByteArray &bytes, const MetafileLimits &limits = {});
    // Raises the error read raises for a file of that many bytes past the limit.
    static void checkSize(qint64 bytes, const MetafileLimits &limits);

    Kind kind() const { return m_kind; }
    // The picture's size at 96 pixels per inch.
    QSize naturalSize() const { return m_naturalSize; }
    const QList<Record> &records() const { return m_records; }
    const QByteArray &bytes() const { return m_bytes; }
    // The picture's frame in the records' own units: logical units of a WMF, pixels of the
    // reference device of an EMF.
    const QRectF &frame() const { return m_frame; }
    // Where the picture lies on the device the records draw on, in the device's pixels: the
    // viewport a WMF's records set, else the frame.
    const QRectF &deviceFrame() const { return m_deviceFrame; }
    // Pixels per millimetre of an EMF's reference device.
    QSizeF devicePixelsPerMillimetre() const { return m_pixelsPerMillimetre; }
    // The size of a WMF's object table, of an EMF's handle table.
    int objectCount() const { return m_objectCount; }

    // Draws the picture so that its device frame fills target (in the painter's coordinates),
    // within the painter's clip, which the records narrow as they ask. No line is thinner than
    // pixel, the painter's device units of a pixel of the screen the picture is shown on.
    // Stops between records once stop is set.
    void play(QPainter &painter, const QRectF &target, double pixel = 1.0,
        const std::atomic_bool *stop = nullptr) const;
    // The picture drawn at the given size on transparent pixels; a partial one when stopped.
    QImage render(const QSize &size, const std::atomic_bool *stop = nullptr) const;

private:
    Metafile() = default;
    void readWmf(qsizetype start, const MetafileLimits &limits);
    void readEmf(const MetafileLimits &limits);
    // Adds a record within the limits, counting the points it draws into points.
    void addRecord(const Record &record, const MetafileLimits &limits, qint64 &points);

    Kind m_kind = Kind::Wmf;
    QByteArray m_bytes;
    QList<Record> m_records;
    QRectF m_frame;
    QRectF m_deviceFrame;
    QSize m_naturalSize;
    QSizeF m_pixelsPerMillimetre;
    int m_objectCount = 0;
};

} // namespace lumipane
