#include "shared/metafile/metafile_player.h"

#include <cmath>
#include <unordered_map>

#include <QPainter>

namespace lumipane {

QColor colorOf(quint32 ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

bool isUsable(const QTransform &t)
{
    const double values[] = { t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy() };
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    const double det = t.determinant();
    return std::isfinite(det) && det != 0.0;
}

MetafilePlayer::MetafilePlayer(
    const Metafile &metafile, QPainter &painter, const QRectF &target, double pixel)
    : m_metafile(metafile)
    , m_painter(painter)
    , m_pixel(pixel)
{
    // The device frame fills the target, in the painter's coordinates: its transform applies
    // after the metafile's own.
    const QRectF device = metafile.deviceFrame();
    m_base = QTransform::fromTranslate(-device.x(), -device.y())
        * QTransform::fromScale(target.width() / device.width(), target.height() / device.height())
        * QTransform::fromTranslate(target.x(), target.y()) * painter.transform();
    if (metafile.kind() == Metafile::Kind::Wmf) {
        // The frame's logical units are the device's until the records set a window and a
        // viewport of their own.
        const QRectF frame = metafile.frame();
        m_state.mapMode = mmAnisotropic;
        m_state.windowOrigin = m_state.viewportOrigin = frame.topLeft();
        m_state.windowExtent = m_state.viewportExtent = frame.size();
    }
    if (painter.hasClipping())
        m_outerClip = painter.transform().map(painter.clipPath());
    m_painter.save();
    applyClip();
    m_painter.setBackground(m_state.backgroundColor);
}

MetafilePlayer::~MetafilePlayer()
{
    m_painter.restore();
}

void MetafilePlayer::play(const std::atomic_bool *stop)
{
    const Metafile::Kind kind = m_metafile.kind();
    for (const Metafile::Record &record : m_metafile.records()) {
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        if (const RecordHandler handler = handlerOf(kind, record.type))
            (this->*handler)(
                record.type, MetafileBytes(m_metafile.bytes(), record.offset, record.size));
    }
}

MetafilePlayer::RecordHandler MetafilePlayer::handlerOf(Metafile::Kind kind, quint32 type)
{
    using P = MetafilePlayer;
    struct Entry
    {
        Metafile::Kind kind;
        quint32 type;
        RecordHandler handler;
    };
    constexpr auto emf = Metafile::Kind::Emf;
    constexpr auto wmf = Metafile::Kind::Wmf;
    // Records missing here, EMF+ comments among them, draw nothing of their own.
    static const Entry entries[] = {
        // State and mapping.
        { emf, 9, &P::emfSetExtent }, // SETWINDOWEXTEX
        { emf, 10, &P::emfSetOrigin }, // SETWINDOWORGEX
        { emf, 11, &P::emfSetExtent }, // SETVIEWPORTEXTEX
        { emf, 12, &P::emfSetOrigin }, // SETVIEWPORTORGEX
        { emf, 17, &P::emfSetMapMode }, { emf, 18, &P::emfSetBackgroundMode },
        { emf, 19, &P::emfSetFillRule }, { emf, 22, &P::emfSetTextAlign },
        { emf, 24, &P::emfSetColor }, // SETTEXTCOLOR
        { emf, 25, &P::emfSetColor }, // SETBKCOLOR
        { emf, 31, &P::emfScaleExtent }, // SCALEVIEWPORTEXTEX
        { emf, 32, &P::emfScaleExtent }, // SCALEWINDOWEXTEX
        { emf, 33, &P::emfSaveDc }, { emf, 34, &P::emfRestoreDc },
        { emf, 35, &P::emfWorldTransform }, // SETWORLDTRANSFORM
        { emf, 36, &P::emfWorldTransform }, // MODIFYWORLDTRANSFORM
        { emf, 57, &P::emfSetArcDirection }, { wmf, 0x001E, &P::wmfSaveDc },
        { wmf, 0x0127, &P::wmfRestoreDc }, { wmf, 0x0102, &P::wmfSetBackgroundMode },
        { wmf, 0x0106, &P::wmfSetFillRule }, { wmf, 0x012E, &P::wmfSetTextAlign },
        { wmf, 0x0201, &P::wmfSetColor }, // SETBKCOLOR
        { wmf, 0x0209, &P::wmfSetColor }, // SETTEXTCOLOR
        { wmf, 0x020B, &P::wmfSetOrigin }, // SETWINDOWORG
        { wmf, 0x020D, &P::wmfSetOrigin }, // SETVIEWPORTORG
        { wmf, 0x020C, &P::wmfSetExtent }, // SETWINDOWEXT
        { wmf, 0x020E, &P::wmfSetExtent }, // SETVIEWPORTEXT
        { wmf, 0x020F, &P::wmfOffsetOrigin }, // OFFSETWINDOWORG
        { wmf, 0x0211, &P::wmfOffsetOrigin }, // OFFSETVIEWPORTORG
        { wmf, 0x0410, &P::wmfScaleExtent }, // SCALEWINDOWEXT
        { wmf, 0x0412, &P::wmfScaleExtent }, // SCALEVIEWPORTEXT
        // Objects, pens and brushes.
        { emf, 37, &P::emfSelectObject }, { emf, 38, &P::emfCreatePen },
        { emf, 39, &P::emfCreateBrush }, { emf, 40, &P::emfDeleteObject },
        { emf, 95, &P::emfCreateExtendedPen }, { wmf, 0x012D, &P::wmfSelectObject },
        { wmf, 0x01F0, &P::wmfDeleteObject }, { wmf, 0x02FA, &P::wmfCreatePen },
        { wmf, 0x02FC, &P::wmfCreateBrush },
        { wmf, 0x01F9, &P::wmfHoldPlace }, // CREATEPATTERNBRUSH
        { wmf, 0x00F7, &P::wmfHoldPlace }, // CREATEPALETTE
        // Shapes and paths.
        { emf, 2, &P::emfPolyBezier }, { emf, 85, &P::emfPolyBezier }, // POLYBEZIER16
        { emf, 3, &P::emfPolygon }, { emf, 86, &P::emfPolygon }, { emf, 4, &P::emfPolyline },
        { emf, 87, &P::emfPolyline }, { emf, 5, &P::emfPolyBezierTo },
        { emf, 88, &P::emfPolyBezierTo }, { emf, 6, &P::emfPolylineTo },
        { emf, 89, &P::emfPolylineTo }, { emf, 7, &P::emfPolyPolyline },
        { emf, 90, &P::emfPolyPolyline }, { emf, 8, &P::emfPolyPolygon },
        { emf, 91, &P::emfPolyPolygon }, { emf, 15, &P::emfSetPixel }, { emf, 27, &P::emfMoveTo },
        { emf, 41, &P::emfAngleArc }, { emf, 42, &P::emfEllipse }, { emf, 43, &P::emfRectangle },
        { emf, 44, &P::emfRoundRectangle }, { emf, 45, &P::emfArc }, // ARC
        { emf, 46, &P::emfArc }, // CHORD
        { emf, 47, &P::emfArc }, // PIE
        { emf, 55, &P::emfArc }, // ARCTO
        { emf, 54, &P::emfLineTo }, { emf, 59, &P::emfBeginPath }, { emf, 60, &P::emfEndPath },
        { emf, 61, &P::emfCloseFigure }, { emf, 62, &P::emfFillPath }, // FILLPATH
        { emf, 63, &P::emfFillPath }, // STROKEANDFILLPATH
        { emf, 64, &P::emfFillPath }, // STROKEPATH
        { emf, 68, &P::emfAbortPath }, { wmf, 0x0213, &P::wmfLineTo },
        { wmf, 0x0214, &P::wmfMoveTo }, { wmf, 0x041B, &P::wmfRectangle },
        { wmf, 0x0418, &P::wmfEllipse }, { wmf, 0x061C, &P::wmfRoundRectangle },
        { wmf, 0x0817, &P::wmfArc }, // ARC
        { wmf, 0x0830, &P::wmfArc }, // CHORD
        { wmf, 0x081A, &P::wmfArc }, // PIE
        { wmf, 0x041F, &P::wmfSetPixel }, { wmf, 0x0324, &P::wmfPolygon },
        { wmf, 0x0325, &P::wmfPolyline }, { wmf, 0x0538, &P::wmfPolyPolygon },
        // Clipping and regions.
        { emf, 26, &P::emfOffsetClip }, { emf, 29, &P::emfClipToRect }, // EXCLUDECLIPRECT
        { emf, 30, &P::emfClipToRect }, // INTERSECTCLIPRECT
        { emf, 67, &P::emfSelectClipPath }, { emf, 71, &P::emfFillRegion },
        { emf, 74, &P::emfPaintRegion }, { emf, 75, &P::emfSelectClipRegion },
        { wmf, 0x0415, &P::wmfClipToRect }, // EXCLUDECLIPRECT
        { wmf, 0x0416, &P::wmfClipToRect }, // INTERSECTCLIPRECT
        { wmf, 0x06FF, &P::wmfCreateRegion }, { wmf, 0x012C, &P::wmfSelectClipRegion },
        { wmf, 0x0228, &P::wmfFillRegion }, { wmf, 0x012B, &P::wmfPaintRegion },
        { wmf, 0x0220, &P::wmfOffsetClip },
        // Text.
        { emf, 82, &P::emfCreateFont }, { emf, 83, &P::emfText }, // EXTTEXTOUTA
        { emf, 84, &P::emfText }, // EXTTEXTOUTW
        { wmf, 0x02FB, &P::wmfCreateFont }, { wmf, 0x0521, &P::wmfText },
        { wmf, 0x0A32, &P::wmfExtendedText },
        // Bitmaps.
        { emf, 76, &P::emfBlit }, // BITBLT
        { emf, 77, &P::emfBlit }, // STRETCHBLT
        { emf, 114, &P::emfBlendedBlit }, // ALPHABLEND
        { emf, 116, &P::emfBlendedBlit }, // TRANSPARENTBLT
        { emf, 80, &P::emfDeviceBitmap }, // SETDIBITSTODEVICE
        { emf, 81, &P::emfDeviceBitmap }, // STRETCHDIBITS
        { emf, 93, &P::emfCreatePatternBrush }, // CREATEMONOBRUSH
        { emf, 94, &P::emfCreatePatternBrush }, // CREATEDIBPATTERNBRUSHPT
        { wmf, 0x0142, &P::wmfCreatePatternBrush }, { wmf, 0x061D, &P::wmfPatternBlit },
        { wmf, 0x0940, &P::wmfBitmap }, // DIBBITBLT
        { wmf, 0x0B41, &P::wmfBitmap }, // DIBSTRETCHBLT
        { wmf, 0x0F43, &P::wmfBitmap }, // STRETCHDIB
        { wmf, 0x0D33, &P::wmfBitmap }, // SETDIBTODEV
    };
    using Handlers = std::unordered_map<quint32, RecordHandler>;
    static const auto byKind = [] {
        std::pair<Handlers, Handlers> tables; // EMF, WMF
        for (const Entry &e : entries)
            (e.kind == emf ? tables.first : tables.second).emplace(e.type, e.handler);
        return tables;
    }();
    const Handlers &handlers = kind == emf ? byKind.first : byKind.second;
    const auto found = handlers.find(type);
    return found == handlers.end() ? nullptr : found->second;
}

void Metafile::play(
    QPainter &painter, const QRectF &target, double pixel, const std::atomic_bool *stop) const
{
    if (target.isEmpty() || m_frame.isEmpty() || m_deviceFrame.isEmpty())
        return;
    MetafilePlayer(*this, painter, target, pixel).play(stop);
}

} // namespace lumipane
