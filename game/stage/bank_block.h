// The raw block of a data-bank entry that holds plain data (collision meshes, hit-shape
// files), with its size, for the loaders that check it whole.
#pragma once

#include <cstdint>

// The entry's data and its byte size, or none when the entry is absent or not plain data.
const void* GetBankBlock(int bank, int index, uint32_t* size);
