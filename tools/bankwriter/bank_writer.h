// Writes data banks: "ZVCA" chunk archives whose lists hold tagged chunks ("QMDL", "QTEX",
// "QSND", …), numbered in file order across the lists as the game's bank entries are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BankWriter {
public:
    // Chunk data starts on this many bytes (the models' records need no more).
    static constexpr unsigned kPadding = 32;

    // Appends a chunk with `data` behind a header of `headerSize` bytes (16 or more, a
    // multiple of 4) to list `list`, making the lists before it exist.
    void Add(unsigned list, const char* tag, const std::vector<uint8_t>& data, uint32_t headerSize = 16);
    // Appends a chunk already written whole (header and data) to list `list`.
    void AddChunk(unsigned list, const std::vector<uint8_t>& chunk);
    // Makes list `list` exist (empty when nothing is added to it).
    void AddList(unsigned list);
    // Chunks added so far (the entries numbered so far when every chunk is in list 0).
    unsigned Count() const { return unsigned(m_chunks.size()); }
    // The archive's bytes; empty when it cannot be built.
    std::vector<uint8_t> Finish() const;

private:
    struct Chunk {
        unsigned list;
        std::vector<uint8_t> bytes;  // header and data
    };
    std::vector<Chunk> m_chunks;
    unsigned m_lists = 0;
};

// The chunk bytes of one tagged chunk (header of `headerSize` bytes, then `data`).
std::vector<uint8_t> BankChunk(const char* tag, const std::vector<uint8_t>& data, uint32_t headerSize = 16);

// Writes the bank file whole (temporary file, then rename).
bool BankWriteFile(const std::string& path, const BankWriter& bank);
