// Copies one file as the viewer does; tests kill it part-way.
#include <QString>

#include "viewer/shell/file_operations.h"

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    return lumipane::copyFileReplacing(
               QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))
        ? 1
        : 0;
}
