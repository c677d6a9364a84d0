#pragma once

#include <QString>

namespace lumipane {

// "shortcuts.cfg" in the per-user configuration folder, so rebuilding or reinstalling the
// program keeps it; one that already exists beside the program is used instead (portable use).
QString shortcutsFileLocation(const QString &programDir);

// The folder shown at the very first start: the user's Pictures folder, else the home folder.
QString firstFolder();

} // namespace lumipane
