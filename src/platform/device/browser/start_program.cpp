/*
 * Refuses each request without looking at its arguments and starts nothing.
 */
#include "platform/device/start_program.h"

namespace redline {

bool StartProgram(std::vector<std::string>) {
    return false;
}

}  // namespace redline
