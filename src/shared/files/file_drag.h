#pragma once

#include <QStringList>

class QMimeData;

namespace lumipane {

// What a drag of files out of the program carries: their local file URLs, in order, as
// "text/uri-list"; a name that is not UTF-8 keeps its own bytes, percent-encoded, so the
// program that takes the drop opens that very file.
QMimeData *fileDragData(const QStringList &paths);

} // namespace lumipane
