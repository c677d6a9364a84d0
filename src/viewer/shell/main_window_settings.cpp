// The main window's options and directory shortcuts.
#include "viewer/shell/main_window.h"

namespace lumipane {

void TForm1::Option1Click() { }
void TForm1::AddNewShortcut1Click() { }
void TForm1::DeleteShortcut1Click() { }
void TForm1::MirrorShortcuts() { }
void TForm1::ShortcutClick(QAction *) { }

} // namespace lumipane
