#pragma once

namespace pg {

// Reads the command line, starts up and runs the event loop. Answers the exit status.
int runProgram(int argc, char** argv);

}  // namespace pg
