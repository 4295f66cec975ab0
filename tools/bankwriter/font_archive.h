// Game font archives: a "ZVCA" archive whose list 0 holds the Unicode glyph block and its code
// table (each the data of its chunk) and the "MBUN" message file (a chunk itself), as a data
// bank entry of the game's fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/qxwriter/font_writer.h"

// Glyphs of `size` pixels (square, 16 levels) for `codes`, drawn by `pixels`; without it each
// glyph is a frame with a diagonal, so drawn text shows lit pixels.
QxFontTablePair BankFontGlyphs(const std::vector<unsigned>& codes, unsigned size, const QxFontPixels& pixels = {});
// The message file as the archive holds it: an "MBUN" file whose head gives the sizes of a
// plain chunk.
std::vector<uint8_t> BankFontMessages(const std::vector<std::u16string>& messages);
std::vector<uint8_t> BankFontArchive(const std::vector<unsigned>& codes, const std::vector<std::u16string>& messages,
                                     unsigned size = 24, const QxFontPixels& pixels = {});
