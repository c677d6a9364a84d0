#pragma once

#include <array>
#include <functional>

#include <QPoint>
#include <QSize>

namespace lumipane {

// Sizes of the player's controls that its layout depends on, measured in the fonts they use.
struct PlayerControlSizes
{
    QSize previous { 23, 22 };
    QSize next { 23, 22 };
    QSize stop { 45, 22 };
    int captionWidth = 61; // width of the "FileName: " caption label
    int widestCaption = 0; // width of the widest of the three caption labels
    // Width of a statistics value in its font; without it every value counts as 0 wide.
    std::function<int(const QString &)> valueWidth;
};

struct ArrowPlacement
{
    QPoint previous;
    QPoint next;
    QPoint stop;
    bool stopVisible = false;
};

// Where the two arrows and the Stop/Start button go for the arrows' corner (1..4).
ArrowPlacement placeArrows(const QSize &screen, int arrowCorner, bool timed, bool singlePicture,
    const PlayerControlSizes &sizes = {});

// Top of the statistics block when it shares the arrows' corner.
int statsCornerTop(
    int statsCorner, int screenHeight, bool timed, const PlayerControlSizes &sizes = {});

// Left of the value column within the statistics block: 76 pixels, or past the widest caption.
int statsValueOffset(const PlayerControlSizes &sizes);

// Top left of the statistics block for the statistics corner (1..4). In the right corners the
// block moves left as far as needed for a value widestValue wide to end on the screen.
QPoint placeStats(const QSize &screen, int arrowCorner, int statsCorner, bool timed,
    const PlayerControlSizes &sizes = {}, int widestValue = 0);

// The three caption labels and the three value labels of the statistics block, top to bottom.
struct StatsRows
{
    std::array<QPoint, 3> captions;
    std::array<QPoint, 3> values;
};
StatsRows arrangeStats(const QPoint &topLeft, int valueOffset = 76);

// The shown size of a picture: shrunk by whole percentages to fit the screen less 4 pixels.
QSize fitPicture(const QSize &natural, const QSize &screen);

// Top left of a picture of the given size centred on the screen.
QPoint centerPicture(const QSize &picture, const QSize &screen);

} // namespace lumipane
