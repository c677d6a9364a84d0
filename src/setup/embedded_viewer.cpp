#include "setup/embedded_viewer.h"

#include <QResource>

// The built viewer as Qt resource data (rcc --binary), placed in the program's read-only data
// by the assembler: a C++ array of a large program would take long to compile.
asm(".section .rodata\n"
    ".balign 16\n"
    ".globl lumipaneEmbeddedViewer\n"
    ".hidden lumipaneEmbeddedViewer\n"
    "lumipaneEmbeddedViewer:\n"
    ".incbin \"" LUMIPANE_EMBEDDED_VIEWER "\"\n"
    ".previous\n");

extern "C" __attribute__((visibility("hidden"))) const unsigned char lumipaneEmbeddedViewer[];

namespace setup {

void registerEmbeddedViewer()
{
    QResource::registerResource(lumipaneEmbeddedViewer);
}

} // namespace setup
