#pragma once
// Starting a program of the system: its name and arguments go to it as they are, without a shell,
// so no argument can be taken for shell syntax; it is reaped on the side.

#include <string>
#include <vector>

namespace redline {

// False when the program could not be started; always false in the browser build, where a page
// starts no programs.
bool StartProgram(std::vector<std::string> argv);

}  // namespace redline
