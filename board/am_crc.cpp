// Reflected CRC tables and getters.
#include "board/am_util.h"
#include "board/internal/am_crc32.h"

void amCrc32RCreateTable(uint32_t* table) {
    if (!table) return;
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t r = i;
        for (int k = 0; k < 8; k++) r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
        table[i] = r;
    }
}

uint32_t amCrc32RGet(const uint32_t* table, size_t count, const void* data, uint32_t crc) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!table || !p) return crc;
    for (size_t i = 0; i < count; i++) crc = (crc >> 8) ^ table[(crc ^ p[i]) & 0xFF];
    return crc;
}

void amCrc16RCreateTable(uint16_t* table) {
    if (!table) return;
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t r = i;
        for (int k = 0; k < 8; k++) r = (r & 1) ? (r >> 1) ^ 0x8408u : r >> 1;
        table[i] = static_cast<uint16_t>(r);
    }
}

uint16_t amCrc16RGet(const uint16_t* table, size_t count, const void* data, uint16_t crc) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!table || !p) return crc;
    for (size_t i = 0; i < count; i++) crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ p[i]) & 0xFF]);
    return crc;
}

const uint32_t* AmCrc32Table() {
    static const struct Table {
        uint32_t t[256];
        Table() { amCrc32RCreateTable(t); }
    } s_table;
    return s_table.t;
}

uint32_t AmCrc32Stored(const void* data, size_t count) { return amCrc32RGet(AmCrc32Table(), count, data, 0xFFFFFFFFu); }
