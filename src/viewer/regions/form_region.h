#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>

#include "viewer/regions/external_region.h"
#include "viewer/regions/region_text.h"

class QWidget;

namespace lumipane {

class Prompts;

// The region components' side of a top-level window. Raises OwnerNotWindowError naming the
// component when the owner is not a top-level window.
RegionHost &regionHostOf(QWidget *owner, const QString &componentName);

// Gives a top-level window the outline its region text describes and keeps it current: on a
// new text, on every resize, and when an external region that the text names changes or is
// renamed. One per window.
class FormRegion : public QObject, private RegionListener
{
    Q_OBJECT

public:
    // Called on every resize before the outline is rebuilt; may replace the text.
    using SizeChanged = std::function<void(FormRegion &formRegion, QString &text)>;

    FormRegion(QWidget *owner, Prompts &prompts);
    ~FormRegion() override;

    QString region() const { return m_region; }
    // Builds the text and gives the window the outline. A faulty text raises RegionTextError
    // and the window keeps the outline it had; so does a text that makes no region.
    void setRegion(const QString &text);
    const std::optional<QRegion> &builtRegion() const { return m_built; }

    // A press in the window drags it, as a press on a caption would.
    bool clientDrag() const { return m_clientDrag; }
    void setClientDrag(bool drag) { m_clientDrag = drag; }
    void setSizeChanged(SizeChanged handler) { m_sizeChanged = std::move(handler); }

    ExternalRegion *firstExternal() const override { return m_first; }
    // The window as the region text sees it now.
    RegionContext context() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFirstExternal(ExternalRegion *first) override { m_first = first; }
    void externalChanged(ExternalRegion &region) override;
    void externalRenamed(ExternalRegion &region) override;
    void applyRegion();
    void rebuildForNewSize();

    QWidget *m_owner;
    QPointer<RegionHost> m_host;
    Prompts &m_prompts;
    QString m_region;
    std::optional<QRegion> m_built;
    ExternalRegion *m_first = nullptr;
    bool m_clientDrag = false;
    SizeChanged m_sizeChanged;
};

} // namespace lumipane
