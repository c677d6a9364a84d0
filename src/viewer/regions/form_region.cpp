#include "viewer/regions/form_region.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include "shared/errors/errors.h"
#include "shared/errors/report_errors.h"

namespace lumipane {

namespace {

RegionHost *existingHost(QWidget *owner)
{
    return owner ? owner->findChild<RegionHost *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Our window system has no form designer; these sizes only feed the caption letter Y.
const SystemMetrics &systemMetrics()
{
    static const SystemMetrics metrics = [] {
        const QStyle *style = QApplication::style();
        SystemMetrics m;
        m.captionHeight = m.smallCaptionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight);
        m.frameWidth = m.frameHeight = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        m.dialogFrameWidth = m.dialogFrameHeight = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return m;
    }();
    return metrics;
}

BorderStyle borderStyleOf(const QWidget &window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return BorderStyle::None;
    const bool fixedSize = window.minimumSize() == window.maximumSize();
    switch (window.windowType()) {
    case Qt::Tool:
        return fixedSize ? BorderStyle::ToolWindow : BorderStyle::SizeToolWindow;
    case Qt::Dialog:
        return fixedSize ? BorderStyle::Dialog : BorderStyle::Sizeable;
    default:
        return fixedSize ? BorderStyle::Single : BorderStyle::Sizeable;
    }
}

RegionHost &hostWithoutFormRegion(QWidget *owner)
{
    if (const RegionHost *host = existingHost(owner); host && host->formRegion())
        throw DuplicateFormRegionError(
            QStringLiteral("Only one TFormRegion component on a form is allowed"));
    return regionHostOf(owner, QStringLiteral("FormRegion"));
}

} // namespace

RegionHost &regionHostOf(QWidget *owner, const QString &componentName)
{
    if (!owner || !owner->isWindow())
        throw OwnerNotWindowError(QStringLiteral("The owner of ") + componentName
            + QStringLiteral(" component must be the TForm descendant"));
    if (RegionHost *host = existingHost(owner))
        return *host;
    return *new RegionHost(owner);
}

FormRegion::FormRegion(QWidget *owner, Prompts &prompts)
    : m_owner(owner)
    , m_host(&hostWithoutFormRegion(owner))
    , m_prompts(prompts)
{
    m_host->join(static_cast<RegionListener &>(*this));
    owner->installEventFilter(this);
}

FormRegion::~FormRegion()
{
    if (m_host)
        m_host->leave(static_cast<RegionListener &>(*this));
}

void FormRegion::setRegion(const QString &text)
{
    m_region = text;
    m_built.reset();
    m_built = buildRegion(m_region, context(), m_prompts);
    applyRegion();
}

RegionContext FormRegion::context() const
{
    const QRect frame = m_owner->frameGeometry();
    const QRect client = m_owner->geometry();
    RegionContext c;
    c.left = frame.x();
    c.top = frame.y();
    c.width = frame.width();
    c.height = frame.height();
    c.clientOrigin = client.topLeft();
    c.clientWidth = client.width();
    c.clientHeight = client.height();
    c.borderStyle = borderStyleOf(*m_owner);
    c.metrics = systemMetrics();
    c.firstExternal = m_first;
    return c;
}

void FormRegion::applyRegion()
{
    if (!m_built)
        return;
    // The text speaks of the whole window; a mask covers the client area only.
    const QPoint frameToClient = m_owner->frameGeometry().topLeft() - m_owner->geometry().topLeft();
    QRegion mask = m_built->translated(frameToClient);
    // An empty mask would show the whole window; an outline with nothing in it shows nothing.
    if (mask.isEmpty())
        mask = QRegion(-1, -1, 1, 1);
    m_owner->setMask(mask);
}

void FormRegion::rebuildForNewSize()
{
    QString text = m_region;
    if (m_sizeChanged)
        m_sizeChanged(*this, text);
    setRegion(text);
}

bool FormRegion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_owner)
        return false;
    if (event->type() == QEvent::Resize) {
        reportErrors(m_prompts, [this] { rebuildForNewSize(); });
    } else if (event->type() == QEvent::MouseButtonPress && m_clientDrag) {
        const auto *press = static_cast<QMouseEvent *>(event);
        QWindow *window = m_owner->windowHandle();
        if (press->button() == Qt::LeftButton && window && window->startSystemMove())
            return true;
    }
    return false;
}

void FormRegion::externalChanged(ExternalRegion &region)
{
    if (regionTextNames(m_region, region.name()))
        setRegion(m_region);
}

void FormRegion::externalRenamed(ExternalRegion &region)
{
    if (!region.oldName().isEmpty())
        setRegion(renamedInRegionText(m_region, region.oldName(), region.name()));
}

} // namespace lumipane
