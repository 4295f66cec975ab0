// Writer of "QVIF" data files: records are laid into a data block of sub-chunks,
// every pointer word set through Link is listed for the "QOF0" table, and Finish writes the
// header, the sub-chunk heads, "QEND" and "QOF0". Place lays the same block into the arena
// with every listed word resolved, as a loaded and relocated file would be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "arena/zv_arena.h"

// A data block in arena memory; records are reached by their offsets in the block.
class QvifImage {
public:
    QvifImage() = default;
    QvifImage(uint8_t* base, size_t size) : base_(base), size_(size) {}
    QvifImage(QvifImage&& o) noexcept : base_(o.base_), size_(o.size_) { o.base_ = nullptr; }
    QvifImage& operator=(QvifImage&& o) noexcept;
    QvifImage(const QvifImage&) = delete;
    QvifImage& operator=(const QvifImage&) = delete;
    ~QvifImage();

    template <class T>
    T* Get(uint32_t offset) const { return reinterpret_cast<T*>(base_ + offset); }
    uint8_t* base() const { return base_; }
    size_t size() const { return size_; }

private:
    uint8_t* base_ = nullptr;
    size_t size_ = 0;
};

class QvifWriter {
public:
    // Records added between BeginChunk and EndChunk belong to that sub-chunk.
    void BeginChunk(uint32_t tag);
    void SetMain(uint32_t offset);
    void EndChunk();

    // Appends at a 4-byte boundary; returns the offset in the data block.
    uint32_t AddBytes(const void* data, size_t size);
    uint32_t AddZeros(size_t size);
    uint32_t AddString(const char* text);
    template <class T>
    uint32_t Add(const T& record) { return AddBytes(&record, sizeof record); }
    template <class T>
    uint32_t AddArray(const std::vector<T>& items) {
        return items.empty() ? 0 : AddBytes(items.data(), items.size() * sizeof(T));
    }

    // A record already added, for patching (valid until the next Add).
    template <class T>
    T* At(uint32_t offset) { return reinterpret_cast<T*>(block_.data() + offset); }

    // Sets the pointer word at `word` to `target` (both data-block offsets) and lists it;
    // a target of 0 stays a null word and is not listed.
    void Link(uint32_t word, uint32_t target);
    template <class R, class T>
    void Link(uint32_t record, ZvPtr32<T> R::*field, uint32_t target) {
        Link(record + FieldOffset(field), target);
    }

    // The QOF0 table as it will be written (word offsets, ascending).
    std::vector<uint32_t> PointerWords() const;
    int chunkCount() const { return chunkCount_; }

    std::vector<uint8_t> Finish();  // closes an open chunk and appends "QEND"
    QvifImage Place();               // the same data block, relocated into the arena

    template <class R, class T>
    static uint32_t FieldOffset(ZvPtr32<T> R::*field) {
        static const R probe{};
        return static_cast<uint32_t>(reinterpret_cast<const char*>(&(probe.*field)) -
                                     reinterpret_cast<const char*>(&probe));
    }

private:
    void Seal();

    std::vector<uint8_t> block_;
    std::map<uint32_t, uint32_t> links_;  // word offset -> target offset
    int chunkCount_ = 0;
    long openChunk_ = -1;  // offset of the open chunk's head
    bool sealed_ = false;
};
