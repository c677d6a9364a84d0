#include "setup/gauge.h"

#include <QPainter>

namespace setup {

Gauge::Gauge(QWidget *parent)
    : QProgressBar(parent)
{
    setAlignment(Qt::AlignCenter);
    setFixedHeight(17);
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect all = rect();
    const int span = std::max(1, maximum() - minimum());
    QRect bar = all;
    bar.setWidth(all.width() * (value() - minimum()) / span);
    painter.fillRect(all, Qt::black);
    painter.fillRect(bar, QColor(0, 255, 0));
    // The text in the colour of whatever lies under it.
    const QString shown = text();
    painter.setClipRect(bar);
    painter.setPen(Qt::black);
    painter.drawText(all, Qt::AlignCenter, shown);
    painter.setClipRegion(QRegion(all).subtracted(bar));
    painter.setPen(QColor(0, 255, 0));
    painter.drawText(all, Qt::AlignCenter, shown);
}

} // namespace setup
