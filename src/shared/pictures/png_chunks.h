#pragma once

class QIODevice;

namespace lumipane {

// True unless the device holds a PNG with a chunk, before its end chunk, that claims more bytes
// than the device has left. libpng sets aside the length a chunk claims before reading it, so a
// few hundred bytes claiming a gigabyte would cost a gigabyte; such a file fails to decode anyway.
// Anything that is not a PNG passes, for its reader to judge. The device's position is kept.
bool pngChunksWithinDevice(QIODevice &device);

} // namespace lumipane
