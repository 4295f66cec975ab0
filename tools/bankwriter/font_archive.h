// Game font archives: a "ZVCA" archive whose list 0 holds the Unicode glyph block and its code
// table (each the data of its chunk) and the "MBUN" message file (a chunk itself), as a data bank entry of the game's fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Glyphs of `size` pixels (square, 16 levels) for `codes`; each glyph a frame with a diagonal,
// so drawn text shows lit pixels.
std::vector<uint8_t> BankFontArchive(const std::vector<unsigned>& codes, const std::vector<std::u16string>& messages,
                                     unsigned size = 24);
