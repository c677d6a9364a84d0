// The main window's ways of starting slide shows.
#include "viewer/shell/main_window.h"

namespace lumipane {

void TForm1::FullScreenView1Click() { }
void TForm1::CreateShow1Click() { }
void TForm1::RunaShow1Click() { }
void TForm1::SlideShowofcurrentDirectory1Click() { }
void TForm1::FullScreenView2Click() { }

} // namespace lumipane
