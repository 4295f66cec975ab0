// The data-bank writer over the framework's chunk-archive builder.
#include "tools/bankwriter/bank_writer.h"

#include <cstring>

#include "framework/zv_chunk.h"
#include "framework/zv_chunk_array.h"
#include "tools/common/write_file.h"

// The tag fills bytes 0 to 3, the data size 4 to 7 and the header size 8 to 11; the rest of the
// header is zero. Five data bytes behind a 16-byte header make 21 bytes with a size field of 5.
std::vector<uint8_t> BankChunk(const char* tag, const std::vector<uint8_t>& data, uint32_t headerSize) {
    if (headerSize < 16) headerSize = 16;
    std::vector<uint8_t> c(headerSize + data.size(), 0);
    memcpy(c.data(), tag, 4);
    const uint32_t size = uint32_t(data.size());
    memcpy(c.data() + 4, &size, 4);
    memcpy(c.data() + 8, &headerSize, 4);
    if (!data.empty()) memcpy(c.data() + headerSize, data.data(), data.size());
    return c;
}

void BankWriter::Add(unsigned list, const char* tag, const std::vector<uint8_t>& data, uint32_t headerSize) {
    m_chunks.push_back({list, BankChunk(tag, data, headerSize)});
    AddList(list);
}

void BankWriter::AddChunk(unsigned list, const std::vector<uint8_t>& chunk) {
    m_chunks.push_back({list, chunk});
    AddList(list);
}

void BankWriter::AddList(unsigned list) {
    // Adding to list 3 first gives a count of 4, so lists 0 to 2 exist, empty.
    if (list + 1 > m_lists) m_lists = list + 1;
}

std::vector<uint8_t> BankWriter::Finish() const {
    ZvChunkArray a;
    a.SetPaddingSize(kPadding);
    // A bank without any list still gets an empty list 0.
    if (m_lists == 0) a.AttachHeadList(0);
    for (unsigned l = 0; l < m_lists; ++l) a.AttachHeadList(l);
    for (const Chunk& c : m_chunks)
        if (!a.AttachChunk(reinterpret_cast<const ZvChunk*>(c.bytes.data()), c.list)) return {};
    // The size is asked only after every chunk is attached, since it decides the buffer that Out
    // fills.
    std::vector<uint8_t> out(a.GetSize());
    if (out.empty() || !a.AttachOutAdr(out.data()) || !a.Out()) return {};
    return out;
}

bool BankWriteFile(const std::string& path, const BankWriter& bank) {
    const std::vector<uint8_t> bytes = bank.Finish();
    // An archive that could not be built writes no file.
    return !bytes.empty() && ZvToolWriteFile(path, bytes);
}
