#pragma once

#include <cstdint>

#include <QSize>

#include "viewer/settings/options.h"

namespace lumipane {

// The tile sizes the options dialog allows, and the size it takes for any other.
inline constexpr std::int32_t smallestTileSize = 20;
inline constexpr std::int32_t largestTileSize = 200;
inline constexpr std::int32_t defaultTileSize = 100;

// A stored tile width or height as it is used: itself within the dialog's range, else the size
// the dialog would take for it. A hand-edited number never reaches the tile arithmetic.
constexpr std::int32_t usableTileSize(std::int32_t stored)
{
    return stored >= smallestTileSize && stored <= largestTileSize ? stored : defaultTileSize;
}

// The size of the thumbnail view's tiles for the stored settings.
inline QSize tileSizeOf(const Options &options)
{
    return QSize(usableTileSize(options.thumbWidth()), usableTileSize(options.thumbHeight()));
}

} // namespace lumipane
