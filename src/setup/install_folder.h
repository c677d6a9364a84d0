#pragma once

#include <QString>

namespace setup {

// The folder offered first: ~/.local/share/Lumipane, or /opt/Lumipane for root.
QString defaultProgramFolder(const QString &home, bool forRoot);
QString defaultProgramFolder();

// Makes the parent of the offered folder, which a fresh home may still lack, so that the
// offered folder is one level away. A parent that cannot be made is left to the folder step.
void makeParentFolder(const QString &folder);

// True when a typed folder text holds nothing but blanks.
bool isBlankFolderText(const QString &text);

// The folder a typed text names: the blanks around it dropped, "~" as the home folder, and a
// path that does not start at the root taken under the home folder, never under whatever
// folder the installer happens to be in. A final separator is kept.
QString typedFolder(const QString &text, const QString &home);

} // namespace setup
