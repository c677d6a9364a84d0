#pragma once

#include <array>

#include <QPoint>
#include <QSize>

namespace lumipane {

// Sizes of the player's controls that its layout depends on.
struct PlayerControlSizes
{
    QSize previous { 23, 22 };
    QSize next { 23, 22 };
    QSize stop { 45, 22 };
    int captionWidth = 61; // width of the "FileName: " caption label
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
int statsCornerTop(int statsCorner, int screenHeight, bool timed, const PlayerControlSizes &sizes = {});

// Top left of the statistics block for the statistics corner (1..4).
QPoint placeStats(const QSize &screen, int arrowCorner, int statsCorner, bool timed,
                  const PlayerControlSizes &sizes = {});

// The three caption labels and the three value labels of the statistics block, top to bottom.
struct StatsRows
{
    std::array<QPoint, 3> captions;
    std::array<QPoint, 3> values;
};
StatsRows arrangeStats(const QPoint &topLeft);

// The shown size of a picture: shrunk by whole percentages to fit the screen less 4 pixels.
QSize fitPicture(const QSize &natural, const QSize &screen);

// Top left of a picture of the given size centred on the screen.
QPoint centerPicture(const QSize &picture, const QSize &screen);

} // namespace lumipane
