// The board-state directory: simulated backup SRAM, EEPROM and flash keep their images there
// so credits, bookkeeping and settings survive a restart (ZV_BOARD_STATE_DIR, default
// "../board-state", beside the data tree; "" keeps everything in memory).
//
// Nothing found there is lost: an image that cannot be used is moved aside
// ("bbsram.bin.bad-<time>") before anything new is written, and an image whose records the
// board library had to reset is copied aside the same way; each is said once.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// State paths this long or longer are refused (a state directory is a short, plain path).
constexpr size_t kPfStatePathMax = 256;

// Settles the board-state directory once, at start, from ZV_BOARD_STATE_DIR (or the default):
// created when missing (one level), checked to be a directory new files can be made in, then
// locked for this process (PfStateLockDir). 0 when it can be used or the setting is empty; 0 too
// when the default cannot be used (said once; the images then stay in memory); -1 when a
// directory the setting names cannot be used, or any directory is held by another game (said;
// the program stops with status 1).
int PfBoardStateStart();
// The directory the start settled on ("" = in memory); before the start, the setting or the
// default as it stands.
const char* PfBoardStateDir();
// The directory used when ZV_BOARD_STATE_DIR is unset; a program sets it before the start.
void PfBoardStateSetDefault(const char* dir);

// The check behind the start, for one directory: 0 usable, 1 unusable but only the default
// (memory only), -1 unusable and named by the setting. Each unusable case prints one line
// naming the directory, the reason and what to do.
int PfStateDirCheck(const char* dir, bool fromSetting);
// Creates dir when it is missing (durably: its parent is synced). 0, or -1 with errno.
int PfStateMakeDir(const char* dir);

// One board-state directory serves one game: two writing the same images would each overwrite
// the other's counts. The lock file in the directory, held (flock) by the game on it.
constexpr const char* kPfStateLockFile = "lock";
// Takes the lock on dir for the rest of the process (a lock held on another directory is given
// up), so no other process can until this one ends, however it ends. 0; -1 after one line naming
// the directory (as ZV_BOARD_STATE_DIR=... when `fromSetting`) and, where the system tells it,
// the process that holds it, or why the lock file cannot be used.
int PfStateLockDir(const char* dir, bool fromSetting);
// Gives the lock up (tests).
void PfStateUnlockDir();

// Reads the image file `name` of exactly `size` bytes into data. 1 when loaded; 0 when there
// is none, or when the file there could not be used (wrong size, not a regular file,
// unreadable) and was moved aside with a message, so a blank image may be saved; -1 when
// such a file could not even be moved aside (said): it stays, and this image must not be
// saved over it. data is untouched unless 1. An image that is a symbolic link is read through
// it; a link to nothing is said, and the board starts from a blank image that the saves write
// where the link points.
int PfStateLoad(const char* dir, const char* name, void* data, size_t size);
// Replaces the image atomically and durably (a temporary file written and synced, renamed
// over the image, the directory synced), so a failed save or a power cut keeps the previous
// good copy. 0 (also without a directory: memory only) or -1. A failing image is said once,
// when its saves start failing, and once more when one works again. Whatever is not a regular
// file in the temporary file's place is moved aside ("<name>.new.bad-<time>", said) first.
// Saves come while the game plays: they allocate nothing unless there is something to say, and
// a path of PATH_MAX bytes or more is refused (said) rather than shortened. An image that is a
// symbolic link to a regular file (or to nothing) is saved through it: the temporary file
// beside the link's target, renamed over the target, the link left as it is.
int PfStateSave(const char* dir, const char* name, const void* data, size_t size);
// An image as it was loaded, for the reports of records reset in it.
struct PfStateFound {
    std::vector<uint8_t> bytes;  // the image as loaded, until a copy of it is kept
    std::string kept;            // that copy's name, once it is kept
    void Clear() {
        bytes.clear();
        kept.clear();
    }
};
// Records of an image loaded from dir failed their checks and were reset to their defaults:
// says so, with the records, and keeps the image as found as "<name>.bad-<time>" the first
// time; later reports name that copy again. 1 when said; 0 when no image was loaded (nothing
// is said).
int PfStateReportReset(const char* dir, const char* name, PfStateFound* found, const char* records);

// The file calls of the state layer, which tests replace with a simulated disk that records
// every call and, at a power cut, keeps only what was synced. Each returns what its POSIX
// namesake returns and sets errno the same way.
class PfStateFileHandler {
public:
    virtual ~PfStateFileHandler() = default;
    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Read(int fd, void* buffer, size_t bytes) = 0;
    virtual ssize_t Write(int fd, const void* buffer, size_t bytes) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Fstat(int fd, struct stat* st) = 0;
    virtual int Stat(const char* path, struct stat* st) = 0;
    virtual int Mkdir(const char* path, mode_t mode) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Link(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
    // Symbolic links: a disk without them answers as one where nothing is a link.
    virtual int Lstat(const char* path, struct stat* st) { return Stat(path, st); }
    virtual ssize_t Readlink(const char* path, char* buffer, size_t bytes) {
        (void)path;
        (void)buffer;
        (void)bytes;
        errno = EINVAL;
        return -1;
    }
};
// Null restores the system's calls.
void PfStateSetFileHandler(PfStateFileHandler* handler);
