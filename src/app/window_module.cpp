#include "app/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace redline {
namespace {

std::string LastDlError() {
    const char* text = dlerror();
    return text ? text : "no reason given";
}

}  // namespace

WindowMain LoadWindowMain(const std::string& fileName, std::string& error) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "the program's own folder cannot be found (/proc/self/exe: " + ec.message() + ")";
        return nullptr;
    }
    const std::string file = (self.parent_path() / fileName).string();
    // Never closed: SDL and the GL driver inside stay until the process ends.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = "the window's module " + file + " cannot be loaded (" + LastDlError() + ")";
        return nullptr;
    }
    // dlsym's object pointer to a function pointer: what POSIX guarantees to work.
    auto entry = reinterpret_cast<WindowMain>(dlsym(module, kWindowMainName));
    if (!entry) {
        error = "the window's module " + file + " has no " + kWindowMainName + " (" + LastDlError() + ")";
        dlclose(module);
        return nullptr;
    }
    return entry;
}

}  // namespace redline
