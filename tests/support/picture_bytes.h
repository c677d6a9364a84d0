#pragma once

#include <QByteArray>
#include <QSize>

namespace lumipane::test {

// Picture files made byte by byte, for sizes and damage that no picture writer produces.

// A picture of one colour written by Qt's writer of the format ("png", "jpeg", "bmp", "ico" ...).
QByteArray encodedPicture(const char *format, const QSize &size);

// A GIF of one colour; LZW-compressed in runs, so even 100 megapixels take under a megabyte.
QByteArray oneColorGif(const QSize &size);

// A 1 x 1 GIF whose single frame is repeated frameCount times.
QByteArray manyFrameGif(int frameCount);

// A small valid picture of the format ("png", "jpeg", "bmp", "gif") whose header claims the
// given size instead of its own.
QByteArray pictureClaimingSize(const char *format, const QSize &claimed);

// A small PNG with a text chunk that claims a gigabyte and holds a few bytes, placed before the
// picture data or after it.
enum class ChunkPlace { BeforeData, AfterData };
QByteArray pngWithOverlongChunk(ChunkPlace place);

} // namespace lumipane::test
