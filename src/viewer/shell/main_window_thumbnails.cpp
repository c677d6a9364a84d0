// The main window's thumbnail view.
#include "viewer/shell/main_window.h"

namespace lumipane {

void TForm1::Thumbnail1Click() { }
void TForm1::BuildThumbnailView() { }
void TForm1::ArrangeThumbnails() { }
void TForm1::ClearThumbnailView() { }
void TForm1::Del2Click() { }
void TForm1::Copy2Click() { }
void TForm1::Move2Click() { }

} // namespace lumipane
