// File helpers of every layer: the one checked open of files from outside the program, complete
// writes, and the sync of a directory after a rename, so the new name survives a power loss.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The kinds of file an open accepts.
enum : unsigned {
    kPfFileRegular = 1u,
    kPfFileBlockDevice = 2u,  // disk volumes
};

// An open file, or why there is none.
struct PfOpenedFile {
    int fd = -1;
    int64_t size = 0;         // from fstat at the open, read only there
    const char* why = "";     // a fixed text once refused: the system's reason, or the file's kind
    bool wrongKind = false;   // refused for what the file is (a FIFO, a directory, a device …)
};

// Every open of a file from outside the program goes through here. It never blocks: the open is
// non-blocking (a FIFO without a writer, or a device, cannot hold it) and the flag is cleared
// afterwards; only the accepted kinds are kept (a regular file unless told otherwise), and the
// size is read once. `flags` are open(2)'s (O_CLOEXEC and O_NOCTTY are always added); a write
// open of a FIFO without a reader is refused at once.
PfOpenedFile PfFileOpen(const char* path, int flags, unsigned kinds = kPfFileRegular, mode_t mode = 0644);
inline PfOpenedFile PfFileOpenRead(const char* path) { return PfFileOpen(path, O_RDONLY); }
// The same open as a stdio stream ("rb", or "wb" for flags that write); null with *opened
// telling why.
FILE* PfFileOpenStream(const char* path, int flags, PfOpenedFile* opened);

// Writes every byte (retrying short writes and interruptions); false on any failure.
bool PfWriteAll(int fd, const void* data, size_t size);
// Syncs the directory holding path ("." for a bare name).
void PfSyncDirectoryOf(const char* path);
