#include "viewer/regions/row_spans.h"

namespace lumipane {

void RowSpans::addRow(int y, const std::vector<int> &spans)
{
    if (y == m_bandBottom && spans == m_bandSpans) {
        ++m_bandBottom;
        return;
    }
    closeBand();
    m_bandSpans = spans;
    m_bandTop = y;
    m_bandBottom = y + 1;
}

void RowSpans::closeBand()
{
    for (std::size_t i = 0; i < m_bandSpans.size(); i += 2)
        m_rects.emplace_back(
            QPoint(m_bandSpans[i], m_bandTop), QPoint(m_bandSpans[i + 1] - 1, m_bandBottom - 1));
    m_bandSpans.clear();
}

QRegion RowSpans::region()
{
    closeBand();
    QRegion region;
    region.setRects(m_rects.data(), int(m_rects.size()));
    m_rects.clear();
    return region;
}

} // namespace lumipane
