// Writer of "QVIF" data files for tests.
#include "tools/qxwriter/qvif_writer.h"

#include <cassert>

#include "qxlib/qxbinchunk.h"

namespace {

// The data block starts on a 16-byte boundary after the 24-byte header.
constexpr uint32_t kDataOffset = 32;

// Copies the word in host byte order and does not grow the vector; the caller makes sure that four
// bytes exist at `at`.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    std::memcpy(out.data() + at, &v, 4);
}

}  // namespace

QvifImage& QvifImage::operator=(QvifImage&& o) noexcept {
    if (this != &o) {
        // The block held so far goes back to the arena before the new one is taken. Clearing the
        // source's base leaves one owner, so the block is freed once.
        if (base_) ZvArenaFree(base_);
        base_ = o.base_;
        size_ = o.size_;
        o.base_ = nullptr;
    }
    return *this;
}

QvifImage::~QvifImage() {
    if (base_) ZvArenaFree(base_);
}

void QvifWriter::BeginChunk(uint32_t tag) {
    assert(!sealed_);
    // Sub-chunks do not nest: opening one closes the one before it.
    if (openChunk_ >= 0) EndChunk();
    QXS_BINCNK_DATAHEADER head = {tag, 0, 0};
    openChunk_ = static_cast<long>(AddBytes(&head, sizeof head));
    ++chunkCount_;
}

void QvifWriter::SetMain(uint32_t offset) {
    assert(openChunk_ >= 0);
    // The head keeps a plain block offset. It is not entered in links_, so Place leaves it
    // unrelocated.
    At<QXS_BINCNK_DATAHEADER>(static_cast<uint32_t>(openChunk_))->mainOffset = offset;
}

void QvifWriter::EndChunk() {
    if (openChunk_ < 0) return;
    block_.resize((block_.size() + 3) & ~size_t(3));  // the next head starts where the size says
    auto* head = At<QXS_BINCNK_DATAHEADER>(static_cast<uint32_t>(openChunk_));
    // The size leaves out the head's first 8 bytes. A head at 0 in a block padded to 44 gets 36,
    // and the next head is at 0 + 8 + 36 = 44.
    head->size = static_cast<uint32_t>(block_.size() - static_cast<size_t>(openChunk_) - 8);
    openChunk_ = -1;
}

uint32_t QvifWriter::AddBytes(const void* data, size_t size) {
    assert(!sealed_);
    // Growing the block may move it, so `data` must not point into it and pointers from At go
    // stale. Callers hold offsets instead.
    block_.resize((block_.size() + 3) & ~size_t(3));
    const uint32_t at = static_cast<uint32_t>(block_.size());
    block_.resize(block_.size() + size);
    if (size) std::memcpy(block_.data() + at, data, size);
    return at;
}

uint32_t QvifWriter::AddZeros(size_t size) {
    std::vector<uint8_t> zeros(size);
    return AddBytes(zeros.data(), size);
}

uint32_t QvifWriter::AddString(const char* text) {
    return AddBytes(text, std::strlen(text) + 1);
}

void QvifWriter::Link(uint32_t word, uint32_t target) {
    assert(word + 4 <= block_.size());
    // The word holds the unrelocated target offset. Linking the same word again replaces its
    // entry, so the table lists it once.
    Put32(block_, word, target);
    if (target)
        links_[word] = target;
    else
        links_.erase(word);
}

std::vector<uint32_t> QvifWriter::PointerWords() const {
    std::vector<uint32_t> words;
    for (const auto& l : links_) words.push_back(l.first);
    return words;
}

void QvifWriter::Seal() {
    if (sealed_) return;
    EndChunk();
    // The closing "QEND" goes through BeginChunk and is therefore included in chunkCount_.
    BeginChunk(kQxTagQEND);
    EndChunk();
    block_.resize((block_.size() + 3) & ~size_t(3));
    sealed_ = true;
}

std::vector<uint8_t> QvifWriter::Finish() {
    Seal();
    const uint32_t qof0 = kDataOffset + static_cast<uint32_t>(block_.size());
    std::vector<uint8_t> file(qof0 + sizeof(QXS_BINCNK_QOF0HEADER) + 4 * links_.size());
    QXS_BINFILEHEADER head = {kQxTagQVIF, 0, chunkCount_, kDataOffset, 0, qof0};
    std::memcpy(file.data(), &head, sizeof head);
    std::memcpy(file.data() + kDataOffset, block_.data(), block_.size());
    // The size counts what follows the tag and size words: three links give 8 + 4 * 3 = 20.
    QXS_BINCNK_QOF0HEADER table = {kQxTagQOF0, static_cast<uint32_t>(8 + 4 * links_.size()),
                                   static_cast<int32_t>(links_.size()), 0};
    std::memcpy(file.data() + qof0, &table, sizeof table);
    size_t at = qof0 + sizeof table;
    for (const auto& l : links_) {
        Put32(file, at, l.first);
        at += 4;
    }
    return file;
}

QvifImage QvifWriter::Place() {
    Seal();
    uint8_t* base = static_cast<uint8_t*>(ZvArenaAlloc(block_.size() ? block_.size() : 4, 16));
    assert(base);
    std::memcpy(base, block_.data(), block_.size());
    // Targets become arena words by adding the block's own arena word. Just the copy is changed;
    // block_ keeps plain offsets, so Finish and Place can both be called on one writer.
    const uint32_t origin = ZvArenaWordOf(base);
    for (const auto& l : links_) {
        const uint32_t word = origin + l.second;
        std::memcpy(base + l.first, &word, 4);
    }
    return QvifImage(base, block_.size());
}
