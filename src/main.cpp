/*
 * Hands the command line to the desktop program and returns its exit code.
 */
#include "gui/app/DesktopProgram.h"

int main(int argc, char** argv) {
    return tv::runDesktopProgram(argc, argv);
}
