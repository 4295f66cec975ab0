// "MBUN" message files: the tag, 12 bytes of chunk head, the count, each message's offset from
// the end of the offset table, and the messages as UTF-16 text each opened by the byte-order
// mark and closed by a 0 character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> QxWriteMbun(const std::vector<std::u16string>& messages);
// UTF-16 text as Print takes it: the byte-order mark, the text, the 0 character.
std::vector<unsigned short> QxMbunText(const std::u16string& text);
