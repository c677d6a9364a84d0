/*
 * Hands the command line to the viewer and returns its exit code.
 */
#include "viewer/shell/viewer_run.h"

int main(int argc, char *argv[])
{
    return lumipane::runViewer(argc, argv);
}
