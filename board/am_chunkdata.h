// Chunk data files: small tagged files in which operator functions keep values by name. Each
// chunk is a four-character tag, a big-endian 32-bit length and the data; no header, no end.
#pragma once

#include <cstdint>

// The largest value a chunk being replaced may hold (it is read into a buffer of this size),
// and the largest value a set accepts, so every chunk written can be replaced again.
constexpr uint32_t kAmChunkDataMax = 10240;
constexpr int kAmChunkDataPathMax = 4096;  // directory buffers, terminator included
constexpr const char* kAmChunkDataTempName = "tarvtemp";

// Failures besides kAmErrFailed.
constexpr int kAmChunkDataErrFile = -2;      // no path, or the file cannot be opened, read or rewritten
constexpr int kAmChunkDataErrNoTag = -3;     // no chunk of that tag
constexpr int kAmChunkDataErrCutShort = -5;  // the file ends inside the chunk, or it is too large
constexpr int kAmChunkDataErrNull = -6;      // a null argument

extern int amChunkDataContext;
extern int amChunkDataDebugLevel;
extern const char* amChunkDataVersion;

int amChunkDataInit();
int amChunkDataExit();
// 0 when the file opens for reading, else -2.
int amChunkDataCheckFile(const char* path);
// Makes the directory when needed, then the file, empty, 0644; an existing file gives -2.
int amChunkDataCreateFile(const char* path);
int amChunkDataDeleteFile(const char* path);
// length: in, the buffer's size; out, the stored length. start and end (may be null): the
// tag's offset and the offset just past the data. 0; -2 the file cannot be read; -3 no such tag
// (or its length field is cut short); -5 the stored length is larger than the buffer or the
// file ends before it.
int amChunkDataGetWithPosition(const char* path, const char* tag, void* buffer, uint32_t* length, uint32_t* start,
                               uint32_t* end);
int amChunkDataGet(const char* path, const char* tag, void* buffer, uint32_t* length);
// Replaces the tag's value or appends the tag. The file is rewritten into a temporary file in
// its directory, synced, and moved over the old one, so it is only ever the old or the new.
// 0; -2 the file cannot be read or rewritten; -5 the old chunk is cut short or too large; -1
// any other failure (a value larger than kAmChunkDataMax).
int amChunkDataSet(const char* path, const char* tag, const void* data, uint32_t length);
// directory: kAmChunkDataPathMax bytes. 0 with the text before the last slash; -1 with an
// empty text when there is no slash (or the directory would not fit); -6 for a null argument.
int amChunkDataGetDirectoryPath(const char* path, char* directory);
