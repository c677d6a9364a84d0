#pragma once

// The player behind Metafile::play, shared by the files of this folder only: one file for each
// family of records, and the dispatch table in metafile_player.cpp.

#include <atomic>
#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include <QBrush>
#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include "shared/metafile/metafile.h"
#include "shared/metafile/metafile_bytes.h"

class QPainter;

namespace lumipane {

// Mapping modes.
enum : quint32 {
    mmText = 1,
    mmLoMetric,
    mmHiMetric,
    mmLoEnglish,
    mmHiEnglish,
    mmTwips,
    mmIsotropic,
    mmAnisotropic
};

// Text alignment and output options.
enum : quint32 {
    taUpdateCp = 1,
    taRight = 2,
    taCenter = 6,
    taBottom = 8,
    taBaseline = 24,
    etoOpaque = 2,
    etoClipped = 4,
    etoGlyphIndex = 0x10
};

// Raster operations drawn without a source bitmap, and the copy of one.
enum : quint32 {
    ropBlackness = 0x00000042,
    ropPatCopy = 0x00F00021,
    ropWhiteness = 0x00FF0062,
    ropSrcCopy = 0x00CC0020
};

struct LogicalPen
{
    quint32 style = 0;
    double width = 0;
    QColor color = Qt::black;
    // A user style's dash and gap lengths: logical units for a geometric pen, pixels for a
    // cosmetic one.
    QList<double> dashes = {};
};

struct LogicalFont
{
    QString face;
    double height = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint8 charset = 0; // ANSI: the code page its 8-bit text is read in
};

// A WMF region, in logical units.
struct LogicalRegion
{
    QPainterPath area;
};

using GdiObject = std::variant<std::monostate, LogicalPen, QBrush, LogicalFont, LogicalRegion>;

struct DrawingState
{
    LogicalPen pen;
    QBrush brush = QBrush(Qt::white);
    LogicalFont font;
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    bool opaqueBackground = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    quint32 textAlign = 0;
    quint32 mapMode = mmText;
    QPointF windowOrigin, viewportOrigin;
    QSizeF windowExtent = QSizeF(1, 1), viewportExtent = QSizeF(1, 1);
    QTransform world;
    std::optional<QPainterPath> clip; // in the painter's coordinates
    QPointF position;
    bool clockwise = false;
};

QColor colorOf(quint32 ref);
// A transform that maps to finite points and does not flatten the picture.
bool isUsable(const QTransform &t);

// Plays the records of a metafile on a QPainter, keeping the drawing state a Windows device
// context keeps: mapping, objects, colours, current position, path and clip.
class MetafilePlayer
{
public:
    MetafilePlayer(const Metafile &metafile, QPainter &painter, const QRectF &target, double pixel);
    ~MetafilePlayer();
    MetafilePlayer(const MetafilePlayer &) = delete;
    MetafilePlayer &operator=(const MetafilePlayer &) = delete;

    // Stops between records once stop is set.
    void play(const std::atomic_bool *stop);

    // What plays one record: its type, then its parameters.
    using RecordHandler = void (MetafilePlayer::*)(quint32, const MetafileBytes &);

private:
    // The dispatch table: null for a record that draws nothing of its own.
    static RecordHandler handlerOf(Metafile::Kind kind, quint32 type);

    // --- state and mapping (metafile_state.cpp) --------------------------------------------

    QTransform pageTransform() const;
    void mappingChanged() { m_transformDirty = true; }
    // Sets the painter up for drawing with the current state; false when nothing can be drawn.
    bool prepare(bool withPen = true, bool withBrush = true);
    void save();
    // Back to the state saved `levels` saves ago.
    void restore(qint64 levels);
    // A restore record's count: negative counts back, positive names a saved level.
    void restoreRecorded(qint64 n);
    // The window's origin and extent, or the viewport's.
    QPointF &origin(bool window);
    QSizeF &extent(bool window);
    void setOrigin(bool window, const QPointF &p);
    void setExtent(bool window, const QSizeF &s);
    void scaleExtent(bool window, double xNum, double xDenom, double yNum, double yDenom);

    void emfSetExtent(quint32 type, const MetafileBytes &p);
    void emfSetOrigin(quint32 type, const MetafileBytes &p);
    void emfScaleExtent(quint32 type, const MetafileBytes &p);
    void emfSetMapMode(quint32 type, const MetafileBytes &p);
    void emfSetBackgroundMode(quint32 type, const MetafileBytes &p);
    void emfSetFillRule(quint32 type, const MetafileBytes &p);
    void emfSetTextAlign(quint32 type, const MetafileBytes &p);
    void emfSetColor(quint32 type, const MetafileBytes &p);
    void emfSaveDc(quint32 type, const MetafileBytes &p);
    void emfRestoreDc(quint32 type, const MetafileBytes &p);
    void emfWorldTransform(quint32 type, const MetafileBytes &p);
    void emfSetArcDirection(quint32 type, const MetafileBytes &p);
    void wmfSaveDc(quint32 type, const MetafileBytes &p);
    void wmfRestoreDc(quint32 type, const MetafileBytes &p);
    void wmfSetBackgroundMode(quint32 type, const MetafileBytes &p);
    void wmfSetFillRule(quint32 type, const MetafileBytes &p);
    void wmfSetTextAlign(quint32 type, const MetafileBytes &p);
    void wmfSetColor(quint32 type, const MetafileBytes &p);
    void wmfSetOrigin(quint32 type, const MetafileBytes &p);
    void wmfSetExtent(quint32 type, const MetafileBytes &p);
    void wmfOffsetOrigin(quint32 type, const MetafileBytes &p);
    void wmfScaleExtent(quint32 type, const MetafileBytes &p);

    // --- objects, pens and brushes (metafile_objects.cpp) ----------------------------------

    QPen qtPen() const;
    void store(qint64 index, GdiObject object);
    // A WMF object takes the first free place of the table.
    void storeInFreePlace(GdiObject object);
    void select(const GdiObject &object);
    void selectIndex(qint64 index);
    void selectStock(quint32 which);
    // The brush stored at index, if that place holds one.
    const QBrush *brushAt(qint64 index) const;

    void emfSelectObject(quint32 type, const MetafileBytes &p);
    void emfCreatePen(quint32 type, const MetafileBytes &p);
    void emfCreateExtendedPen(quint32 type, const MetafileBytes &p);
    void emfCreateBrush(quint32 type, const MetafileBytes &p);
    void emfDeleteObject(quint32 type, const MetafileBytes &p);
    void wmfSelectObject(quint32 type, const MetafileBytes &p);
    void wmfDeleteObject(quint32 type, const MetafileBytes &p);
    void wmfCreatePen(quint32 type, const MetafileBytes &p);
    void wmfCreateBrush(quint32 type, const MetafileBytes &p);
    void wmfHoldPlace(quint32 type, const MetafileBytes &p);

    // --- shapes and paths (metafile_shapes.cpp) --------------------------------------------

    enum class ArcKind { Open, Chord, Pie, Joined };

    // Either adds the outline to the open path or draws it.
    void draw(const QPainterPath &outline, bool fill);
    void drawRectangle(const QRectF &rect);
    void drawEllipse(const QRectF &rect);
    void drawRoundedRectangle(const QRectF &rect, const QSizeF &corner);
    // An arc of the ellipse in box from the radial through start to the one through end.
    QPainterPath arc(const QRectF &rect, const QPointF &start, const QPointF &end, ArcKind kind);
    void drawArc(const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind);
    void drawLineTo(const QPointF &to);
    void moveTo(const QPointF &to);
    void drawPolygon(const QPolygonF &points);
    void drawPolyline(const QPolygonF &points);
    void drawPolyPolygon(const QList<QPolygonF> &polygons);
    // Bézier segments of three points each after a start point; `to` starts at the position.
    void drawBeziers(const QPolygonF &points, bool fromPosition);
    void fillPath(bool fill, bool stroke);
    void drawPixel(const QPointF &at, quint32 color);

    void emfPolyBezier(quint32 type, const MetafileBytes &p);
    void emfPolygon(quint32 type, const MetafileBytes &p);
    void emfPolyline(quint32 type, const MetafileBytes &p);
    void emfPolyBezierTo(quint32 type, const MetafileBytes &p);
    void emfPolylineTo(quint32 type, const MetafileBytes &p);
    void emfPolyPolyline(quint32 type, const MetafileBytes &p);
    void emfPolyPolygon(quint32 type, const MetafileBytes &p);
    void emfSetPixel(quint32 type, const MetafileBytes &p);
    void emfMoveTo(quint32 type, const MetafileBytes &p);
    void emfLineTo(quint32 type, const MetafileBytes &p);
    void emfAngleArc(quint32 type, const MetafileBytes &p);
    void emfEllipse(quint32 type, const MetafileBytes &p);
    void emfRectangle(quint32 type, const MetafileBytes &p);
    void emfRoundRectangle(quint32 type, const MetafileBytes &p);
    void emfArc(quint32 type, const MetafileBytes &p);
    void emfBeginPath(quint32 type, const MetafileBytes &p);
    void emfEndPath(quint32 type, const MetafileBytes &p);
    void emfCloseFigure(quint32 type, const MetafileBytes &p);
    void emfFillPath(quint32 type, const MetafileBytes &p);
    void emfAbortPath(quint32 type, const MetafileBytes &p);
    void wmfLineTo(quint32 type, const MetafileBytes &p);
    void wmfMoveTo(quint32 type, const MetafileBytes &p);
    void wmfRectangle(quint32 type, const MetafileBytes &p);
    void wmfEllipse(quint32 type, const MetafileBytes &p);
    void wmfRoundRectangle(quint32 type, const MetafileBytes &p);
    void wmfArc(quint32 type, const MetafileBytes &p);
    void wmfSetPixel(quint32 type, const MetafileBytes &p);
    void wmfPolygon(quint32 type, const MetafileBytes &p);
    void wmfPolyline(quint32 type, const MetafileBytes &p);
    void wmfPolyPolygon(quint32 type, const MetafileBytes &p);

    // --- clipping and regions (metafile_clipping.cpp) --------------------------------------

    // Sets the painter's clip: the records' clip within the painter's own.
    void applyClip();
    // Combines a region given in the painter's coordinates with the clip.
    void combineClip(const QPainterPath &region, quint32 mode);
    void clearClip();
    void clipToLogicalRect(const QRectF &rect, bool exclude);
    // The rectangles of an EMF region, in the painter's coordinates.
    std::optional<QPainterPath> regionOf(const MetafileBytes &data) const;
    void offsetClip(const QPointF &logical);
    const LogicalRegion *regionAt(qint64 index) const;
    void fillLogicalRegion(const LogicalRegion &region, const QBrush &brush);
    void fillRegion(const QPainterPath &region, const QBrush &brush);

    void emfOffsetClip(quint32 type, const MetafileBytes &p);
    void emfClipToRect(quint32 type, const MetafileBytes &p);
    void emfSelectClipPath(quint32 type, const MetafileBytes &p);
    void emfFillRegion(quint32 type, const MetafileBytes &p);
    void emfPaintRegion(quint32 type, const MetafileBytes &p);
    void emfSelectClipRegion(quint32 type, const MetafileBytes &p);
    void wmfClipToRect(quint32 type, const MetafileBytes &p);
    void wmfCreateRegion(quint32 type, const MetafileBytes &p);
    void wmfSelectClipRegion(quint32 type, const MetafileBytes &p);
    void wmfFillRegion(quint32 type, const MetafileBytes &p);
    void wmfPaintRegion(quint32 type, const MetafileBytes &p);
    void wmfOffsetClip(quint32 type, const MetafileBytes &p);

    // --- text (metafile_text.cpp) ----------------------------------------------------------

    void drawText(QPointF reference, const QString &text, const QList<double> &advances,
        quint32 options, const std::optional<QRectF> &rect);
    // 8-bit text in the selected font's character set, with the advances of its bytes summed
    // into one for each character.
    void drawEightBitText(QPointF reference, QByteArrayView bytes,
        const QList<double> &byteAdvances, quint32 options, const std::optional<QRectF> &rect);

    void emfCreateFont(quint32 type, const MetafileBytes &p);
    void emfText(quint32 type, const MetafileBytes &p);
    void wmfCreateFont(quint32 type, const MetafileBytes &p);
    void wmfText(quint32 type, const MetafileBytes &p);
    void wmfExtendedText(quint32 type, const MetafileBytes &p);

    // --- bitmaps (metafile_bitmaps.cpp) ----------------------------------------------------

    // A raster operation on the destination rectangle that needs no source bitmap.
    void fillWithoutSource(const QRectF &rect, quint32 rop);
    void drawBitmap(const QRectF &target, const QImage &image, const QRectF &source);

    void emfBlit(quint32 type, const MetafileBytes &p);
    void emfBlendedBlit(quint32 type, const MetafileBytes &p);
    void emfDeviceBitmap(quint32 type, const MetafileBytes &p);
    void emfCreatePatternBrush(quint32 type, const MetafileBytes &p);
    void wmfCreatePatternBrush(quint32 type, const MetafileBytes &p);
    void wmfPatternBlit(quint32 type, const MetafileBytes &p);
    void wmfBitmap(quint32 type, const MetafileBytes &p);

    const Metafile &m_metafile;
    QPainter &m_painter;
    // The object table grows as places are used, up to the size the header gives: most files
    // use a few of the thousands of places they may claim, and an empty place reads as unused.
    std::vector<GdiObject> m_objects;
    DrawingState m_state;
    std::vector<DrawingState> m_saved;
    qint64 m_unsavedLevels = 0;
    QTransform m_base;
    QTransform m_transform;
    bool m_transformDirty = true;
    bool m_transformUsable = false;
    double m_pixel;
    std::optional<QPainterPath> m_outerClip; // the painter's own, in its device's coordinates
    bool m_inPath = false;
    QPainterPath m_path;
};

// Reads of the records' own coordinates: EMF's 32-bit points and rectangles, and WMF's 16-bit
// ones, whose parameters come in reverse order (the last argument first).
inline QPointF emfPointAt(const MetafileBytes &p, qint64 at)
{
    return QPointF(p.i32(at), p.i32(at + 4));
}
inline QRectF emfRectAt(const MetafileBytes &p, qint64 at)
{
    return QRectF(emfPointAt(p, at), emfPointAt(p, at + 8));
}
inline QPointF wmfPointAt(const MetafileBytes &p, qint64 at)
{
    return QPointF(p.i16(at + 2), p.i16(at));
}
inline QRectF wmfRectAt(const MetafileBytes &p, qint64 at)
{
    return QRectF(QPointF(p.i16(at + 6), p.i16(at + 4)), QPointF(p.i16(at + 2), p.i16(at)));
}

} // namespace lumipane
