#include "viewer/shell/band_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolBar>

namespace lumipane {

BandBar::BandBar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(6);
    m_layout->addStretch(1);
}

void BandBar::addBand(QToolBar *band)
{
    band->setParent(this);
    band->installEventFilter(this);
    m_layout->insertWidget(m_layout->count() - 1, band);
    m_bands << band;
}

void BandBar::maximizeBand(QToolBar *band)
{
    m_maximized = band;
    for (QToolBar *b : std::as_const(m_bands)) {
        const bool grows = !band || b == band;
        m_layout->setStretchFactor(b, band && b == band ? 1 : 0);
        // A shrunk band offers its buttons behind its arrow.
        b->setMaximumWidth(grows ? QWIDGETSIZE_MAX : b->minimumSizeHint().width());
    }
    m_layout->setStretch(m_layout->count() - 1, band ? 0 : 1);
}

bool BandBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *band = qobject_cast<QToolBar *>(watched); band && m_bands.contains(band)) {
            // A second double click gives every band its own width again.
            maximizeBand(band == m_maximized ? nullptr : band);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumipane
