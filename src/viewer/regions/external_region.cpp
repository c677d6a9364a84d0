/*
 * Links the external regions of one window into a chain and tells the form's region listener about
 * them. Regions join and leave the host in their constructor and destructor; the host passes this
 * to the other members, which mend their own links, and keeps the listener's first region current.
 * A changed picture or setting drops the cached region before the listener hears of it, so the
 * next request builds a new one.
 */
#include "viewer/regions/external_region.h"

#include "viewer/regions/picture_shape.h"

namespace lumipane {

RegionHost::RegionHost(QObject *window)
    : QObject(window)
{ }

void RegionHost::join(ExternalRegion &region)
{
    // The newcomer is added only after this loop, or it could become its own successor.
    for (ExternalRegion *member : std::as_const(m_members))
        member->externalJoined(region);
    if (m_formRegion && !m_formRegion->firstExternal())
        m_formRegion->setFirstExternal(&region);
    m_members << &region;
}

void RegionHost::leave(ExternalRegion &region)
{
    // The leaving region is not told of its own departure, and its link stays intact for the
    // others to read.
    m_members.removeOne(&region);
    for (ExternalRegion *member : std::as_const(m_members))
        member->externalLeft(region);
    if (m_formRegion && m_formRegion->firstExternal() == &region)
        m_formRegion->setFirstExternal(region.next());
}

void RegionHost::join(RegionListener &formRegion)
{
    m_formRegion = &formRegion;
    for (ExternalRegion *member : std::as_const(m_members))
        member->formRegionJoined(formRegion);
}

void RegionHost::leave(RegionListener &formRegion)
{
    if (m_formRegion == &formRegion)
        m_formRegion = nullptr;
}

void RegionHost::changed(ExternalRegion &region)
{
    if (m_formRegion)
        m_formRegion->externalChanged(region);
}

void RegionHost::renamed(ExternalRegion &region)
{
    if (m_formRegion)
        m_formRegion->externalRenamed(region);
}

ExternalRegion::ExternalRegion(RegionHost &host, const QString &name)
    : m_host(&host)
    , m_name(name)
{
    // The derived part does not exist yet, so virtual calls made on this region while it joins
    // reach only the base class.
    host.join(*this);
}

ExternalRegion::~ExternalRegion()
{
    if (m_host)
        m_host->leave(*this);
}

void ExternalRegion::setName(const QString &name)
{
    // The old name is available only while the listener is being told.
    m_oldName = m_name;
    m_name = name;
    if (m_host)
        m_host->renamed(*this);
    m_oldName.clear();
}

std::optional<QRegion> ExternalRegion::regionCopy()
{
    if (m_cached)
        return m_cached;
    if (!m_ownRegion)
        return createRegion();
    // An empty result is not kept as a cache, so the next call tries again.
    m_cached = createRegion();
    return m_cached;
}

QSize ExternalRegion::sourceSize() const
{
    return QSize(-1, -1);
}

void ExternalRegion::changed()
{
    m_cached.reset();
    if (m_host)
        m_host->changed(*this);
}

void ExternalRegion::externalJoined(ExternalRegion &newcomer)
{
    // Only the chain's last member has no successor, so the newcomer is attached there.
    if (!m_next) {
        m_next = &newcomer;
        newcomer.m_isFirst = false;
    }
}

void ExternalRegion::externalLeft(ExternalRegion &leaving)
{
    // In a chain A, B, C, when B leaves A links to C; when A leaves B becomes the first.
    if (m_next == &leaving)
        m_next = leaving.m_next;
    if (leaving.m_isFirst && leaving.m_next == this)
        m_isFirst = true;
}

void ExternalRegion::formRegionJoined(RegionListener &formRegion)
{
    if (m_isFirst)
        formRegion.setFirstExternal(this);
}

PictureRegion::PictureRegion(RegionHost &host, const QString &name)
    : ExternalRegion(host, name)
{ }

void PictureRegion::setPicture(const QImage &picture)
{
    m_picture = picture;
    changed();
}

void PictureRegion::setTransparentColor(const QColor &color)
{
    // rgb() ignores alpha, so a change of opacity alone rebuilds nothing.
    if (color.rgb() == m_transparent.rgb())
        return;
    m_transparent = color;
    changed();
}

void PictureRegion::setInverted(bool inverted)
{
    if (inverted == m_inverted)
        return;
    m_inverted = inverted;
    changed();
}

void PictureRegion::setAlignment(int direction, RegionAlignment alignment)
{
    if (alignment == m_alignment[direction])
        return;
    m_alignment[direction] = alignment;
    if (!m_picture.isNull())
        changed();
}

QSize PictureRegion::sourceSize() const
{
    const bool empty = m_picture.isNull();
    // Direction 0 is the width and 1 the height; -1 stands where the picture sets no size.
    return QSize(!empty && m_alignment[0] == RegionAlignment::Source ? m_picture.width() : -1,
        !empty && m_alignment[1] == RegionAlignment::Source ? m_picture.height() : -1);
}

std::optional<QRegion> PictureRegion::createRegion() const
{
    if (m_picture.isNull())
        return std::nullopt;
    return pictureShape(m_picture, m_transparent.rgb(), m_inverted);
}

} // namespace lumipane
