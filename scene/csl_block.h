// ZeroZedozo data blocks: the 16-byte "DBLK" head (magic, tag, version, payload size) and the
// typed little-endian reader over the payload. Blocks are outside input: the reader is given
// the size of the memory holding the block and never reads past it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZeroZedozo {

struct TCOLOR {
    uint8_t r, g, b, a;
};
struct TPOINTF {
    float x, y;
};
struct TPOINTI {
    int32_t x, y;
};
struct TCROPDATA {
    float left, top, right, bottom;
};
static_assert(sizeof(TCOLOR) == 4 && sizeof(TPOINTF) == 8 && sizeof(TPOINTI) == 8 && sizeof(TCROPDATA) == 16,
              "value layouts");

constexpr int32_t kBlockHeadBytes = 16;
constexpr int32_t kBlockPayloadMax = 0x1000000;
// A stored string: the marker bytes 'S', '>', a 16-bit length and the text.
constexpr uint8_t kStringMarker0 = 0x53, kStringMarker1 = 0x3E;

class CCustomDataBlock {
public:
    CCustomDataBlock();
    virtual ~CCustomDataBlock();
    CCustomDataBlock(const CCustomDataBlock&) = delete;
    CCustomDataBlock& operator=(const CCustomDataBlock&) = delete;

    // Whole elements copied: at most up to the readable limit.
    unsigned Read(void* dst, unsigned size, unsigned count);
    bool ReadInt(int32_t* out, int n = 1);
    bool ReadFloat(float* out, int n = 1);
    bool ReadUShort(uint16_t* out, int n = 1);
    bool ReadColor(TCOLOR* out, int n = 1);
    bool ReadPointf(TPOINTF* out, int n = 1);
    bool ReadPointi(TPOINTI* out, int n = 1);
    bool ReadChar(char* out, int n = 1);
    // A string copied into a new zero-terminated allocation (new[]); length 0 leaves out alone.
    bool ReadStringAlloc(char** out);
    // A string into dst of `size` bytes, cut to size - 1 characters and zero-terminated.
    bool ReadString(char* dst, int size);

    bool SetHeader(const char* tag);
    bool GetHeader(char* dst) const;  // five bytes
    void SetVersion(int32_t v) { m_version = v; }
    int32_t GetVersion() const { return m_version; }
    bool IsOpen() const { return m_open; }
    bool IsEof() const { return m_position >= m_size; }
    long Seek(long position);
    long GetPosition() const { return m_position; }
    void* GetBuffer() const { return m_pPayload; }

    char m_tag[5];
    int32_t m_version;
    uint8_t* m_pPayload;
    int32_t m_size;
    int32_t m_limit;
    int32_t m_position;
    int32_t m_attached;
    bool m_open;
};

// A block in caller-owned memory.
class CDirectDataBlock : public CCustomDataBlock {
public:
    // The block at p in `memory` bytes: refused (and every later read empty) when the magic
    // is not "DBLK" or the payload is larger than 16 MiB or than the memory after the head.
    bool Attach(void* p, size_t memory);
    void Detach();
    // As Read, but all or nothing: the elements only when they fit before the limit.
    unsigned ReadEx(void* dst, unsigned size, unsigned count);
};

// A block in a buffer of its own.
class CDataBlock : public CCustomDataBlock {
public:
    ~CDataBlock() override;
    bool Initialize(int size, bool clear, int flag);
    bool Free();
};

}  // namespace ZeroZedozo
