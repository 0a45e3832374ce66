#include "platform/store/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace redline {
namespace {

struct OutsideLock {
    std::function<bool()> holds;
    std::string holder;
};

OutsideLock& Outside() {
    static OutsideLock lock;
    return lock;
}

// The descriptor a run holds under an outside lock: no file is open.
[[maybe_unused]] constexpr int kOutsideHeld = 0x7fffffff;

[[maybe_unused]] std::string ReadHolder(int fd) {
    std::array<char, 32> text{};
    const ssize_t got = ::pread(fd, text.data(), text.size() - 1, 0);
    if (got <= 0) return {};
    std::string_view holder(text.data(), static_cast<std::size_t>(got));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.remove_suffix(1);
    return std::string(holder);
}

}  // namespace

ProfileLock::~ProfileLock() {
    Release();
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void ProfileLock::UseOutsideLock(std::function<bool()> holds, std::string holder) {
    Outside() = {std::move(holds), std::move(holder)};
}

#if defined(__EMSCRIPTEN__)
ProfileLock::Outcome ProfileLock::Take(const std::filesystem::path&, std::string& detail) {
    Release();
    const OutsideLock& outside = Outside();
    if (outside.holds && !outside.holds()) {
        detail = outside.holder;
        return Outcome::InUse;
    }
    fd_ = kOutsideHeld;
    return Outcome::Taken;
}

void ProfileLock::Release() {
    fd_ = -1;
}
#else
ProfileLock::Outcome ProfileLock::Take(const std::filesystem::path& file, std::string& detail) {
    Release();
    // CLOEXEC: a link opened in the browser must not inherit the profile.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        detail = std::strerror(errno);
        return Outcome::Unavailable;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            std::string pid = ReadHolder(fd);
            // The holder writes its pid just after it takes the lock; give it that moment.
            if (pid.empty()) {
                ::usleep(20000);
                pid = ReadHolder(fd);
            }
            detail = pid.empty() ? std::string() : "process " + pid;
            ::close(fd);
            return Outcome::InUse;
        }
        detail = std::strerror(error);
        ::close(fd);
        return Outcome::Unavailable;
    }
    // Only for the message of a second game; a disk too full to take it changes nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    fd_ = fd;
    return Outcome::Taken;
}

void ProfileLock::Release() {
    if (fd_ < 0) return;
    // Closing the only descriptor of the open file drops the flock.
    ::close(fd_);
    fd_ = -1;
}
#endif

}  // namespace redline
