// The game's program entry: everything from the window to the last word on a failure that
// nothing else caught lives in ApplicationMain.
#include "source/startup/ApplicationMain.h"

int main(int argc, char** argv) { return applicationMain(argc, argv); }
