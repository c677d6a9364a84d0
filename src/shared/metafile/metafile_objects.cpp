// Records of the object table: pens and brushes made, selected and deleted.
#include "shared/metafile/metafile_player.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace lumipane {

namespace {

Qt::BrushStyle hatchOf(quint32 hatch)
{
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

// Dashes and gaps of the given lengths; for a cosmetic pen, widthsPerLength turns a length into
// the pen's widths. Qt counts the lengths in pen widths, and wants them in pairs: an odd number
// repeats, the dashes and gaps trading places on the second round, as GDI draws them.
void setUserStyle(QPen &pen, const QList<double> &lengths, double widthsPerLength)
{
    const double unit = pen.isCosmetic() ? 1.0 / widthsPerLength : pen.widthF();
    QList<qreal> pattern;
    double total = 0;
    for (double length : lengths) {
        pattern.append(length / unit);
        total += pattern.last();
    }
    if (!std::isfinite(total) || total <= 0)
        return;
    if (pattern.size() % 2)
        pattern += pattern;
    pen.setDashPattern(pattern);
}

QBrush brushOf(quint32 style, quint32 color, quint32 hatch)
{
    switch (style) {
    case 1:
        return QBrush();
    case 2:
        return QBrush(colorOf(color), hatchOf(hatch));
    default:
        return QBrush(colorOf(color));
    }
}

} // namespace

QPen MetafilePlayer::qtPen() const
{
    const LogicalPen &logical = m_state.pen;
    const quint32 kind = logical.style & 0xF;
    if (kind == 5)
        return QPen(Qt::NoPen);
    QPen pen(logical.color);
    static const Qt::PenStyle styles[]
        = { Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DashDotLine, Qt::DashDotDotLine };
    pen.setStyle(kind == 2 || kind == 8 ? Qt::DotLine : kind < 5 ? styles[kind] : Qt::SolidLine);
    switch (logical.style & 0xF00) {
    case 0x100:
        pen.setCapStyle(Qt::SquareCap);
        break;
    case 0x200:
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        pen.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (logical.style & 0xF000) {
    case 0x1000:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case 0x2000:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    }
    // Never thinner than a pixel of the screen.
    const double scale = std::sqrt(std::abs(m_transform.determinant()));
    const bool geometric = (logical.style & 0xF0000) != 0;
    if ((!geometric && logical.width <= 1) || !std::isfinite(logical.width * scale)
        || logical.width * scale < m_pixel) {
        pen.setCosmetic(true);
        pen.setWidthF(m_pixel);
    } else {
        pen.setWidthF(logical.width);
    }
    if (kind == 7 && !logical.dashes.isEmpty())
        setUserStyle(pen, logical.dashes, geometric ? scale / m_pixel : 1.0);
    return pen;
}

void MetafilePlayer::store(qint64 index, GdiObject object)
{
    if (index < 0 || index >= m_metafile.objectCount())
        return;
    if (index >= qint64(m_objects.size())) {
        if (std::holds_alternative<std::monostate>(object))
            return; // a place never used is free already
        m_objects.resize(std::size_t(index) + 1);
    }
    m_objects[std::size_t(index)] = std::move(object);
}

void MetafilePlayer::storeInFreePlace(GdiObject object)
{
    const auto place = std::find_if(m_objects.begin(), m_objects.end(),
        [](const GdiObject &held) { return std::holds_alternative<std::monostate>(held); });
    if (place != m_objects.end())
        *place = std::move(object);
    else if (qint64(m_objects.size()) < m_metafile.objectCount())
        m_objects.push_back(std::move(object));
}

void MetafilePlayer::select(const GdiObject &object)
{
    if (const auto *pen = std::get_if<LogicalPen>(&object))
        m_state.pen = *pen;
    else if (const auto *brush = std::get_if<QBrush>(&object))
        m_state.brush = *brush;
    else if (const auto *font = std::get_if<LogicalFont>(&object))
        m_state.font = *font;
    else if (const auto *region = std::get_if<LogicalRegion>(&object); region && prepare())
        combineClip(m_transform.map(region->area), 5); // a region selected is the clip
}

void MetafilePlayer::selectIndex(qint64 index)
{
    if (index >= 0 && index < qint64(m_objects.size()))
        select(m_objects[std::size_t(index)]);
}

void MetafilePlayer::selectStock(quint32 which)
{
    switch (which) {
    case 0:
        select(QBrush(Qt::white));
        break;
    case 1:
        select(QBrush(QColor(0xC0, 0xC0, 0xC0)));
        break;
    case 2:
        select(QBrush(QColor(0x80, 0x80, 0x80)));
        break;
    case 3:
        select(QBrush(QColor(0x40, 0x40, 0x40)));
        break;
    case 4:
        select(QBrush(Qt::black));
        break;
    case 5:
        select(QBrush());
        break;
    case 6:
        select(LogicalPen { 0, 0, Qt::white });
        break;
    case 7:
        select(LogicalPen { 0, 0, Qt::black });
        break;
    case 8:
        select(LogicalPen { 5, 0, Qt::black });
        break;
    case 10: { // the OEM fixed font
        LogicalFont oem;
        oem.charset = 255;
        select(oem);
        break;
    }
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
        select(LogicalFont {});
        break;
    default:
        break;
    }
}

const QBrush *MetafilePlayer::brushAt(qint64 index) const
{
    if (index < 0 || index >= qint64(m_objects.size()))
        return nullptr;
    return std::get_if<QBrush>(&m_objects[std::size_t(index)]);
}

// --- EMF ---------------------------------------------------------------------------------------

void MetafilePlayer::emfSelectObject(quint32, const MetafileBytes &p)
{
    const quint32 handle = p.u32(0);
    if (handle & 0x80000000)
        selectStock(handle & 0x7FFFFFFF);
    else
        selectIndex(handle);
}

void MetafilePlayer::emfCreatePen(quint32, const MetafileBytes &p)
{
    if (p.has(0, 20))
        store(p.u32(0), LogicalPen { p.u32(4), double(p.i32(8)), colorOf(p.u32(16)) });
}

void MetafilePlayer::emfCreateExtendedPen(quint32, const MetafileBytes &p)
{
    if (!p.has(0, 40))
        return;
    const quint32 brushStyle = p.u32(28);
    LogicalPen pen { brushStyle == 1 ? 5u : p.u32(20), double(p.u32(24)), colorOf(p.u32(32)) };
    // A user style's lengths follow, at most 16 of them.
    const qint64 count = std::min<qint64>(p.u32(40), 16);
    if ((pen.style & 0xF) == 7 && p.has(44, count * 4)) {
        for (qint64 i = 0; i < count; ++i)
            pen.dashes.append(p.u32(44 + i * 4));
    }
    store(p.u32(0), pen);
}

void MetafilePlayer::emfCreateBrush(quint32, const MetafileBytes &p)
{
    if (p.has(0, 16))
        store(p.u32(0), brushOf(p.u32(4), p.u32(8), p.u32(12)));
}

void MetafilePlayer::emfDeleteObject(quint32, const MetafileBytes &p)
{
    store(p.u32(0), std::monostate());
}

// --- WMF ---------------------------------------------------------------------------------------

void MetafilePlayer::wmfSelectObject(quint32, const MetafileBytes &p)
{
    selectIndex(p.u16(0));
}

void MetafilePlayer::wmfDeleteObject(quint32, const MetafileBytes &p)
{
    store(p.u16(0), std::monostate());
}

void MetafilePlayer::wmfCreatePen(quint32, const MetafileBytes &p)
{
    storeInFreePlace(p.has(0, 10)
            ? GdiObject(LogicalPen { p.u16(0), double(p.i16(2)), colorOf(p.u32(6)) })
            : GdiObject(LogicalPen {}));
}

void MetafilePlayer::wmfCreateBrush(quint32, const MetafileBytes &p)
{
    storeInFreePlace(
        p.has(0, 8) ? GdiObject(brushOf(p.u16(0), p.u32(2), p.u16(6))) : GdiObject(QBrush()));
}

// A pattern brush or a palette: not drawn with, but it takes its place in the table.
void MetafilePlayer::wmfHoldPlace(quint32, const MetafileBytes &)
{
    storeInFreePlace(QBrush(Qt::gray));
}

} // namespace lumipane
