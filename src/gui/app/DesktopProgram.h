#pragma once

namespace tv {

// The desktop program from start to end: the single-instance check, the splash, the
// settings, the data, the main window and the event loop. Returns the exit code.
int runDesktopProgram(int argc, char** argv);

} // namespace tv
