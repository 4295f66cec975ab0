// The two devices of the file system: host files ("LX", the default) and memory files ("MFS").
#pragma once

#include <cstdint>

enum AqsfDevKind { kAqsfDevNone = 0, kAqsfDevHost = 1, kAqsfDevMemory = 2 };

struct AqsfDevFile {
    int kind;
    int fd;               // host files
    const uint8_t* mem;   // memory files
    uint64_t bytes;       // size when opened
};

// Makes the full device name of `name` (with an optional "LX:" or "MFS:" device prefix):
// "MFS:…" as it stands, or "LX:" and the host path, relative host names below `root` when one
// is set. False when it does not fit `size` bytes.
bool AqsfDevResolve(const char* name, const char* root, char* out, unsigned size);
// Opens `name` as AqsfDevResolve makes it. False and *out untouched on failure, with the
// reason.
bool AqsfDevOpen(const char* name, const char* root, AqsfDevFile* out, const char** why);
void AqsfDevClose(AqsfDevFile* f);
// Reads up to `len` bytes at byte offset `at`; the count read (short at the end of a host
// file or on a read error).
uint64_t AqsfDevRead(AqsfDevFile* f, uint64_t at, void* dst, uint64_t len);
// Parses the 17-character memory file name "%08x.%08x". 1 or 0.
int AqsfParseMfsName(const char* name, uint32_t* word, uint32_t* size);
