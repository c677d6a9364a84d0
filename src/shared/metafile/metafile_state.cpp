// Records of the drawing state: mapping, colours, modes, and saving and restoring the state.
#include "shared/metafile/metafile_player.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace lumipane {

namespace {

// Deeper saves than this are not kept: a file of nothing but saves would otherwise hold a copy
// of the state for each.
constexpr std::size_t maxSavedStates = 4096;

} // namespace

QTransform MetafilePlayer::pageTransform() const
{
    const DrawingState &s = m_state;
    double sx = 1, sy = 1;
    const QSizeF perMm = m_metafile.devicePixelsPerMillimetre();
    auto fixed = [&](double mm) {
        sx = mm * perMm.width();
        sy = -mm * perMm.height();
    };
    switch (s.mapMode) {
    case mmLoMetric:
        fixed(0.1);
        break;
    case mmHiMetric:
        fixed(0.01);
        break;
    case mmLoEnglish:
        fixed(0.254);
        break;
    case mmHiEnglish:
        fixed(0.0254);
        break;
    case mmTwips:
        fixed(25.4 / 1440);
        break;
    case mmIsotropic:
    case mmAnisotropic:
        sx = s.viewportExtent.width() / s.windowExtent.width();
        sy = s.viewportExtent.height() / s.windowExtent.height();
        if (s.mapMode == mmIsotropic) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default:
        break;
    }
    return QTransform(sx, 0, 0, sy, s.viewportOrigin.x() - s.windowOrigin.x() * sx,
        s.viewportOrigin.y() - s.windowOrigin.y() * sy);
}

bool MetafilePlayer::prepare(bool withPen, bool withBrush)
{
    if (m_transformDirty) {
        m_transform = m_state.world * pageTransform() * m_base;
        m_transformUsable = isUsable(m_transform);
        m_transformDirty = false;
        m_painter.setTransform(m_transform);
    }
    if (!m_transformUsable)
        return false;
    m_painter.setPen(withPen ? qtPen() : QPen(Qt::NoPen));
    m_painter.setBrush(withBrush ? m_state.brush : QBrush());
    m_painter.setBackgroundMode(m_state.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_state.backgroundColor);
    return true;
}

void MetafilePlayer::save()
{
    if (m_saved.size() < maxSavedStates)
        m_saved.push_back(m_state);
    else
        ++m_unsavedLevels;
}

void MetafilePlayer::restore(qint64 levels)
{
    if (levels <= 0)
        return;
    const qint64 skipped = std::min<qint64>(levels, m_unsavedLevels);
    m_unsavedLevels -= skipped;
    levels -= skipped;
    if (levels == 0 || levels > qint64(m_saved.size()))
        return;
    m_state = m_saved[m_saved.size() - std::size_t(levels)];
    m_saved.resize(m_saved.size() - std::size_t(levels));
    mappingChanged();
    applyClip();
}

void MetafilePlayer::restoreRecorded(qint64 n)
{
    restore(n < 0 ? -n : qint64(m_saved.size() + m_unsavedLevels) - n + 1);
}

QPointF &MetafilePlayer::origin(bool window)
{
    return window ? m_state.windowOrigin : m_state.viewportOrigin;
}

QSizeF &MetafilePlayer::extent(bool window)
{
    return window ? m_state.windowExtent : m_state.viewportExtent;
}

void MetafilePlayer::setOrigin(bool window, const QPointF &p)
{
    origin(window) = p;
    mappingChanged();
}

// A zero extent is refused, as GDI refuses it.
void MetafilePlayer::setExtent(bool window, const QSizeF &s)
{
    if (s.width() != 0 && s.height() != 0) {
        extent(window) = s;
        mappingChanged();
    }
}

void MetafilePlayer::scaleExtent(
    bool window, double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0) {
        const QSizeF s = extent(window);
        setExtent(window, QSizeF(s.width() * xNum / xDenom, s.height() * yNum / yDenom));
    }
}

// --- EMF ---------------------------------------------------------------------------------------

void MetafilePlayer::emfSetExtent(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 8))
        setExtent(type == 9, QSizeF(p.i32(0), p.i32(4)));
}

void MetafilePlayer::emfSetOrigin(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 8))
        setOrigin(type == 10, emfPointAt(p, 0));
}

void MetafilePlayer::emfScaleExtent(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 16))
        scaleExtent(type == 32, p.i32(0), p.i32(4), p.i32(8), p.i32(12));
}

void MetafilePlayer::emfSetMapMode(quint32, const MetafileBytes &p)
{
    if (p.u32(0) >= mmText && p.u32(0) <= mmAnisotropic) {
        m_state.mapMode = p.u32(0);
        mappingChanged();
    }
}

void MetafilePlayer::emfSetBackgroundMode(quint32, const MetafileBytes &p)
{
    m_state.opaqueBackground = p.u32(0) == 2;
}

void MetafilePlayer::emfSetFillRule(quint32, const MetafileBytes &p)
{
    m_state.fillRule = p.u32(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
}

void MetafilePlayer::emfSetTextAlign(quint32, const MetafileBytes &p)
{
    m_state.textAlign = p.u32(0);
}

void MetafilePlayer::emfSetColor(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 4))
        (type == 24 ? m_state.textColor : m_state.backgroundColor) = colorOf(p.u32(0));
}

void MetafilePlayer::emfSaveDc(quint32, const MetafileBytes &)
{
    save();
}

void MetafilePlayer::emfRestoreDc(quint32, const MetafileBytes &p)
{
    restoreRecorded(p.i32(0));
}

void MetafilePlayer::emfWorldTransform(quint32 type, const MetafileBytes &p)
{
    if (!p.has(0, 24))
        return;
    const QTransform x(p.f32(0), p.f32(4), p.f32(8), p.f32(12), p.f32(16), p.f32(20));
    const quint32 mode = type == 35 ? 4 : p.u32(24);
    if (mode == 1)
        m_state.world = QTransform();
    else if (mode == 2)
        m_state.world = x * m_state.world;
    else if (mode == 3)
        m_state.world = m_state.world * x;
    else if (mode == 4)
        m_state.world = x;
    mappingChanged();
}

void MetafilePlayer::emfSetArcDirection(quint32, const MetafileBytes &p)
{
    m_state.clockwise = p.u32(0) == 2;
}

// --- WMF ---------------------------------------------------------------------------------------

void MetafilePlayer::wmfSaveDc(quint32, const MetafileBytes &)
{
    save();
}

void MetafilePlayer::wmfRestoreDc(quint32, const MetafileBytes &p)
{
    restoreRecorded(p.i16(0));
}

void MetafilePlayer::wmfSetBackgroundMode(quint32, const MetafileBytes &p)
{
    m_state.opaqueBackground = p.u16(0) == 2;
}

void MetafilePlayer::wmfSetFillRule(quint32, const MetafileBytes &p)
{
    m_state.fillRule = p.u16(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
}

void MetafilePlayer::wmfSetTextAlign(quint32, const MetafileBytes &p)
{
    m_state.textAlign = p.u16(0);
}

void MetafilePlayer::wmfSetColor(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 4))
        (type == 0x0209 ? m_state.textColor : m_state.backgroundColor) = colorOf(p.u32(0));
}

void MetafilePlayer::wmfSetOrigin(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 4))
        setOrigin(type == 0x020B, wmfPointAt(p, 0));
}

void MetafilePlayer::wmfSetExtent(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 4))
        setExtent(type == 0x020C, QSizeF(p.i16(2), p.i16(0)));
}

void MetafilePlayer::wmfOffsetOrigin(quint32 type, const MetafileBytes &p)
{
    const bool window = type == 0x020F;
    if (p.has(0, 4))
        setOrigin(window, origin(window) + wmfPointAt(p, 0));
}

void MetafilePlayer::wmfScaleExtent(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 8))
        scaleExtent(type == 0x0410, p.i16(6), p.i16(4), p.i16(2), p.i16(0));
}

} // namespace lumipane
