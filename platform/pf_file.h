// Small file helpers for the layers that replace files whole: complete writes and the sync of a
// directory after a rename, so the new name survives a power loss.
#pragma once

#include <cstddef>

// Writes every byte (retrying short writes and interruptions); false on any failure.
bool PfWriteAll(int fd, const void* data, size_t size);
// Syncs the directory holding path ("." for a bare name).
void PfSyncDirectoryOf(const char* path);
