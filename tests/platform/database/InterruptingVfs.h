/*
 * Wraps whatever default SQLite file layer it finds. Each open file gets a small header that
 * records its kind, and the real file sits right after it. Every method passes through to the real
 * file except write, which counts the write and may stop it. All state is static and shared by
 * every connection. A test builds one, sets a target with killBefore or failFrom, runs the engine,
 * and reads counts. The destructor makes the layer it found the default again.
 */
#pragma once
// SQLite's own file layer with a count of the writes to each kind of file, which
// can end the process as kill -9 does just before a chosen one, or fail it as a
// full disk does: a run cut short at a known point, whatever the machine's speed.
#include <sqlite3.h>
#include <csignal>
#include <cstring>
#include <string_view>

namespace vorna::db::testing {

// Count is the number of kinds; as the stop kind it means no write is ever stopped.
enum class FileKind { Database, Journal, Copy, Count };

struct WriteCounts {
    // One counter per kind, indexed by the enum's value.
    int of[int(FileKind::Count)] = {};
    int& operator[](FileKind k) { return of[int(k)]; }
};

// While one lives it is the default file layer of every connection opened.
class InterruptingVfs {
public:
    InterruptingVfs()
    {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the layer's version and every method this class does not replace.
        std::memcpy(&vfs_, real_, sizeof vfs_);
        vfs_.zName = "interrupting";
        // SQLite allocates this many bytes for each open file: the File header first, then room
        // for the real layer's own file.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = open;
        // The copied pointers would receive this layer instead of the real one, so these three
        // pass real_ on explicitly.
        vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return real_->xDelete(real_, name, sync); };
        vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return real_->xAccess(real_, name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return real_->xFullPathname(real_, name, n, out);
        };
        // Counts start over with each instance, and no stop is set until a test asks for one.
        counts_ = {};
        stopKind_ = FileKind::Count;
        // The 1 makes this layer the default for connections opened from now on.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~InterruptingVfs()
    {
        sqlite3_vfs_unregister(&vfs_);
        // Makes the wrapped layer the default again.
        sqlite3_vfs_register(real_, 1);
    }
    InterruptingVfs(const InterruptingVfs&) = delete;
    InterruptingVfs& operator=(const InterruptingVfs&) = delete;

    // The process ends just before the n-th write (from 1) to a file of that kind.
    void killBefore(FileKind kind, int n) { stopAt(kind, n, false); }
    // That write and every later one to a file of that kind fail: the disk is full.
    void failFrom(FileKind kind, int n) { stopAt(kind, n, true); }
    // A copy of the counts since construction, stopped writes included.
    static WriteCounts counts() { return counts_; }

private:
    // Counts are not reset here, so n counts from construction: after four database writes,
    // killBefore(Database, 3) stops the very next database write, the fifth, since 5 ≥ 3.
    static void stopAt(FileKind kind, int n, bool failing)
    {
        stopKind_ = kind;
        stopAt_ = n;
        failing_ = failing;
    }

    struct File {
        sqlite3_file base;
        FileKind kind;
        // The real file lives in the same allocation, just past this header.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    static FileKind kindOf(const char* name)
    {
        // SQLite may open a file without a name; such a file counts as Database.
        const std::string_view n = name ? name : "";
        if (n.find(".copying") != std::string_view::npos)
            return FileKind::Copy;
        // For example, "x.db-journal" is a Journal, while any name containing ".copying" is a Copy
        // before the suffix is checked.
        return n.ends_with("-journal") ? FileKind::Journal : FileKind::Database;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        // With pMethods left null, SQLite will not call close on a file whose open failed.
        file->base.pMethods = nullptr;
        file->kind = kindOf(name);
        const int rc = real_->xOpen(real_, name, file->real(), flags, outFlags);
        // Methods are installed only when the real file opened, so close always has a real file to
        // forward to.
        if (file->real()->pMethods)
            file->base.pMethods = &methods_;
        return rc;
    }

    static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset)
    {
        const FileKind kind = reinterpret_cast<File*>(f)->kind;
        // The count rises before the check. With killBefore(Journal, 3), the third journal write
        // stops before reaching the real file, so only two are on disk.
        if (++counts_[kind] >= stopAt_ && kind == stopKind_) {
            if (!failing_)
                std::raise(SIGKILL);
            return SQLITE_FULL;
        }
        return real(f)->pMethods->xWrite(real(f), data, n, offset);
    }

    static int close(sqlite3_file* f)
    {
        const int rc = real(f)->pMethods->xClose(real(f));
        // Leaves the wrapper marked closed, just as the real file now is.
        f->pMethods = nullptr;
        return rc;
    }

    // Version 3 lets SQLite call the shared-memory and memory-map methods, so each of those is
    // forwarded too.
    static inline const sqlite3_io_methods methods_ = {
        3,
        close,
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), d, n, o); },
        write,
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 offset, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); },
    };

    // Static so the capture-less lambdas, which SQLite calls as plain function pointers, can reach
    // the state.
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline WriteCounts counts_;
    static inline FileKind stopKind_ = FileKind::Count;
    static inline int stopAt_ = 0;
    static inline bool failing_ = false;
};

}  // namespace vorna::db::testing
