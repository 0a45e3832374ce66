// The desktop's side of Links: the user's browser through xdg-open.
#include "platform/device/links.h"
#include "platform/device/start_program.h"
#include "platform/engine/log.h"

namespace redline::detail {

bool HandOverLink(const std::string& link) {
    if (StartProgram({"xdg-open", link})) return true;
    Log::Error("------- OpenURL: xdg-open could not be started for " + link);
    return false;
}

}  // namespace redline::detail
