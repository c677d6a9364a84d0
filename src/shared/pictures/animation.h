#pragma once

#include <memory>

#include <QMovie>
#include <QString>

namespace lumipane {

// A movie of the file's frames when it is an animated picture (GIF or WebP with more than one
// frame), not yet started; null for anything else. It reads the file by its own bytes, so any
// name works.
std::unique_ptr<QMovie> openAnimation(const QString &path);

} // namespace lumipane
