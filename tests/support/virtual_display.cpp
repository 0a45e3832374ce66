/*
 * Finds or starts an X server and leaves its address in DISPLAY, so later calls return at the
 * first check. A start is tried once per process, and the server's pid is kept for StopServer,
 * which runs at exit. On failure `why` is written without a null check, so callers must pass a
 * string.
 */
#include "support/virtual_display.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace redline {
namespace {

pid_t gServer = 0;

void StopServer() {
    if (gServer > 0) {
        kill(gServer, SIGTERM);
        waitpid(gServer, nullptr, 0);
        gServer = 0;
    }
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

bool EnsureDisplay(std::string* why) {
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return true;
    static bool started = false;
    if (started) return gServer > 0;
    started = true;
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        *why = "no display and no /usr/bin/Xvfb";
        return false;
    }
    // The pid spreads the starting number over 90 to 139, so processes running side by side seldom
    // try the same one.
    for (int n = 90 + getpid() % 50; n < 400; ++n) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n),
                    lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (Exists(socket) || Exists(lock)) continue;
        pid_t pid = fork();
        if (pid == 0) {
            std::string display = ":" + std::to_string(n);
            execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit leaves the child without running the exit
            // handlers it inherited from the parent.
            _exit(127);
        }
        if (pid < 0) break;
        for (int i = 0; i < 100 && !Exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int status = 0;
        // A socket alone is no proof: another server may have taken the number meanwhile, so our
        // child must also still be running.
        if (!Exists(socket) || waitpid(pid, &status, WNOHANG) == pid) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            continue;
        }
        gServer = pid;
        std::atexit(StopServer);
        setenv("DISPLAY", (":" + std::to_string(n)).c_str(), 1);
        return true;
    }
    *why = "could not start Xvfb";
    return false;
}

}  // namespace redline
