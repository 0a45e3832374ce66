#pragma once
// A disk that fills up on command: an SQLite file system that passes everything to the real one,
// except that while it is full every write fails as a full disk's does (SQLITE_FULL). It also
// counts the commits that reach a WAL, so a test can tell one transaction from two. Installed as
// the default for the test process the first time one is made; it passes through while not full.

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace redline::test {

class FaultyDisk {
  public:
    FaultyDisk() {
        Install();
        Full() = false;
        Refused() = 0;
        Commits() = 0;
    }
    ~FaultyDisk() { Full() = false; }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Fill(bool full) { Full() = full; }
    [[nodiscard]] int refusedWrites() const { return Refused(); }
    // Commit frames written into any WAL since the disk was made or the count was reset.
    [[nodiscard]] int commits() const { return Commits(); }
    void ResetCommits() { Commits() = 0; }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // lives right after this struct
        bool wal;
    };

    static std::atomic<bool>& Full() {
        static std::atomic<bool> full{false};
        return full;
    }
    static std::atomic<int>& Refused() {
        static std::atomic<int> refused{0};
        return refused;
    }
    static std::atomic<int>& Commits() {
        static std::atomic<int> commits{0};
        return commits;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return R(f)->pMethods->xRead(R(f), b, n, o);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        if (Full()) {
            ++Refused();
            return SQLITE_FULL;
        }
        const int rc = R(f)->pMethods->xWrite(R(f), b, n, o);
        // A WAL frame header (24 bytes, after the 32-byte file header) whose second word, the
        // database size, is set marks the last frame of a commit.
        constexpr int kFileHeader = 32;
        constexpr int kFrameHeader = 24;
        if (rc == SQLITE_OK && reinterpret_cast<File*>(f)->wal && n == kFrameHeader && o >= kFileHeader) {
            const auto* bytes = static_cast<const unsigned char*>(b);
            if ((bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0) ++Commits();
        }
        return rc;
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return R(f)->pMethods->xFileSize(R(f), size);
    }
    static int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
    static int CheckReserved(sqlite3_file* f, int* out) {
        return R(f)->pMethods->xCheckReservedLock(R(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return R(f)->pMethods->xFileControl(R(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
    static int Characteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
    static int ShmUnmap(sqlite3_file* f, int remove) { return R(f)->pMethods->xShmUnmap(R(f), remove); }
    // No memory-mapped pages: every page read goes through Read, so nothing bypasses the file system.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static const sqlite3_io_methods* Methods() {
        static const sqlite3_io_methods methods = {
            3,        Close,         Read,        Write,      Truncate,        Sync,   FileSize, Lock,
            Unlock,   CheckReserved, FileControl, SectorSize, Characteristics, ShmMap, ShmLock,  ShmBarrier,
            ShmUnmap, Fetch,         Unfetch};
        return &methods;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->wal = (flags & SQLITE_OPEN_WAL) != 0;
        std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
        const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods != nullptr ? Methods() : nullptr;
        return rc;
    }

    static void Install() {
        static sqlite3_vfs vfs = [] {
            Real() = sqlite3_vfs_find(nullptr);
            sqlite3_vfs v = *Real();
            v.zName = "redline-faulty-disk";
            v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
            v.xOpen = Open;
            v.pAppData = Real()->pAppData;
            return v;
        }();
        static const bool installed = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
        (void)installed;
    }
};

}  // namespace redline::test
