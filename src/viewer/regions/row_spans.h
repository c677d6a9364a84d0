#pragma once

#include <vector>

#include <QRect>
#include <QRegion>

namespace lumipane {

// Builds a region row by row, top to bottom, from the spans of each row. Rows with the same
// spans as the row above only make that band taller, so the region comes out in its usual
// banded form in one pass, with no merging of rectangles afterwards.
class RowSpans
{
public:
    // spans holds x0, x1 pairs (x1 exclusive), left to right, neither overlapping nor touching.
    // Rows come in increasing order; a row not given is empty.
    void addRow(int y, const std::vector<int> &spans);
    QRegion region();

private:
    void closeBand();

    std::vector<QRect> m_rects;
    std::vector<int> m_bandSpans;
    int m_bandTop = 0;
    int m_bandBottom = 0; // exclusive
};

} // namespace lumipane
