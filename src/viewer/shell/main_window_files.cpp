// The main window's file operations on the selected file.
#include "viewer/shell/main_window.h"

namespace lumipane {

void TForm1::Del1Click() { }
void TForm1::Copy1Click() { }
void TForm1::Move1Click() { }

} // namespace lumipane
