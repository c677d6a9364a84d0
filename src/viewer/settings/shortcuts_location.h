#pragma once

#include <QString>

namespace lumipane {

// "shortcuts.cfg" beside the program when that folder can be written, else in the per-user
// configuration folder, so an installed program does not lose its shortcuts at exit.
QString shortcutsFileLocation(const QString &programDir);

} // namespace lumipane
