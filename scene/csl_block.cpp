// The ZeroZedozo block reader.
#include "scene/csl_block.h"

#include <cstring>
#include <new>

namespace ZeroZedozo {

namespace {

// Reads typed values in sequence from a block of memory, either attached in place or allocated
// here. Attach checks a header that starts with these four bytes and points the payload just
// behind it, while Initialize allocates an empty payload of its own. After that the typed readers
// all go through Read, which advances m_position and stops at m_limit. Values are copied byte for
// byte, so the data must have the machine's own byte order and layout.
const char kMagic[4] = {'D', 'B', 'L', 'K'};

// A negative count is refused before the cast could turn it into a huge one. On a short read the
// result is false, yet the bytes that were there have been copied and passed.
template <class T>
bool ReadN(CCustomDataBlock* b, T* out, int n) {
    return n >= 0 && b->Read(out, sizeof(T), static_cast<unsigned>(n)) == static_cast<unsigned>(n);
}

}  // namespace

CCustomDataBlock::CCustomDataBlock()
    : m_tag{}, m_version(0), m_pPayload(nullptr), m_size(0), m_limit(0), m_position(0), m_attached(0), m_open(false) {}

CCustomDataBlock::~CCustomDataBlock() {}

unsigned CCustomDataBlock::Read(void* dst, unsigned size, unsigned count) {
    if (!m_open || !m_pPayload || size == 0 || m_position >= m_limit) return 0;
    // The 64-bit product cannot wrap. With 10 bytes left, a request for 3 items of 4 bytes wants
    // 12, copies 10, moves on by 10 and returns 2 whole items.
    const uint64_t want = uint64_t(size) * count;
    const uint64_t left = static_cast<uint64_t>(m_limit - m_position);
    const uint64_t bytes = want < left ? want : left;
    memcpy(dst, m_pPayload + m_position, bytes);
    m_position += static_cast<int32_t>(bytes);
    return static_cast<unsigned>(bytes / size);
}

bool CCustomDataBlock::ReadInt(int32_t* out, int n) { return ReadN(this, out, n); }
bool CCustomDataBlock::ReadFloat(float* out, int n) { return ReadN(this, out, n); }
bool CCustomDataBlock::ReadUShort(uint16_t* out, int n) { return ReadN(this, out, n); }
bool CCustomDataBlock::ReadColor(TCOLOR* out, int n) { return ReadN(this, out, n); }
bool CCustomDataBlock::ReadPointf(TPOINTF* out, int n) { return ReadN(this, out, n); }
bool CCustomDataBlock::ReadPointi(TPOINTI* out, int n) { return ReadN(this, out, n); }
bool CCustomDataBlock::ReadChar(char* out, int n) { return ReadN(this, out, n); }

// A string is two marker bytes, a 16-bit length and the text without a terminator. The caller
// frees the result with delete[], also when false comes back after a text cut short.
bool CCustomDataBlock::ReadStringAlloc(char** out) {
    uint8_t marker[2];
    uint16_t length;
    if (Read(marker, 1, 2) != 2 || marker[0] != kStringMarker0 || marker[1] != kStringMarker1) return false;
    if (!ReadUShort(&length)) return false;
    // An empty string succeeds without touching *out, so the caller should set it to null
    // beforehand.
    if (length == 0) return true;
    // Zero-filled, so a text cut short by the payload's end is still terminated.
    char* s = new (std::nothrow) char[length + 1u]();
    if (!s) return false;
    *out = s;
    return Read(s, 1, length) == length;
}

bool CCustomDataBlock::ReadString(char* dst, int size) {
    if (!dst || size <= 0) return false;
    memset(dst, 0, static_cast<size_t>(size));
    uint8_t marker[2];
    uint16_t length;
    if (Read(marker, 1, 2) != 2 || marker[0] != kStringMarker0 || marker[1] != kStringMarker1) return false;
    if (!ReadUShort(&length)) return false;
    // One byte is kept for the terminator. With size 8 and length 10, 7 characters are stored and
    // the remaining 3 skipped, so the next read starts behind the string.
    const unsigned keep = length < static_cast<unsigned>(size) ? length : static_cast<unsigned>(size - 1);
    if (Read(dst, 1, keep) != keep) return false;
    // What does not fit is passed over.
    Seek(m_position + static_cast<long>(length - keep));
    return true;
}

bool CCustomDataBlock::SetHeader(const char* tag) {
    if (!tag || strlen(tag) > 4) return false;
    memset(m_tag, 0, sizeof m_tag);
    memcpy(m_tag, tag, strlen(tag));
    return true;
}

bool CCustomDataBlock::GetHeader(char* dst) const {
    if (strnlen(m_tag, sizeof m_tag) > 4) return false;
    // Copies the whole tag array, terminator included, so dst must be as large as m_tag.
    memcpy(dst, m_tag, sizeof m_tag);
    return true;
}

// Clamps to the range 0 to m_size and returns the position reached.
long CCustomDataBlock::Seek(long position) {
    if (position < 0) position = 0;
    m_position = static_cast<int32_t>(position < m_size ? position : m_size);
    return m_position;
}

// The payload is used in place, not copied, so the memory must outlive the attachment. Any earlier
// attachment is dropped even if this one fails.
bool CDirectDataBlock::Attach(void* p, size_t memory) {
    Detach();
    m_open = true;
    if (!p || memory < static_cast<size_t>(kBlockHeadBytes)) return false;
    const uint8_t* b = static_cast<const uint8_t*>(p);
    if (memcmp(b, kMagic, 4) != 0) return false;
    memcpy(m_tag, b + 4, 4);
    m_tag[4] = 0;
    int32_t size;
    // Version and size follow the magic and tag at bytes 8 and 12; memcpy allows a header at any
    // alignment.
    memcpy(&m_version, b + 8, 4);
    memcpy(&size, b + 12, 4);
    // The head was checked to fit above, so the subtraction cannot wrap. The size must be
    // confirmed before m_limit takes it, since Read relies on that limit alone.
    if (size < 0 || size > kBlockPayloadMax || static_cast<size_t>(size) > memory - kBlockHeadBytes) return false;
    m_pPayload = const_cast<uint8_t*>(b) + kBlockHeadBytes;
    m_size = m_limit = size;
    m_position = 0;
    m_attached = 1;
    return true;
}

void CDirectDataBlock::Detach() {
    m_pPayload = nullptr;
    m_size = m_limit = m_position = 0;
    m_attached = 0;
    m_open = false;
}

// All or nothing, unlike Read: with 10 bytes left, 3 items of 4 bytes return 0 and leave the
// position alone.
unsigned CDirectDataBlock::ReadEx(void* dst, unsigned size, unsigned count) {
    const uint64_t want = uint64_t(size) * count;
    if (!m_open || !m_pPayload || want > static_cast<uint64_t>(m_limit - m_position)) return 0;
    return Read(dst, size, count);
}

CDataBlock::~CDataBlock() { Free(); }

bool CDataBlock::Initialize(int size, bool clear, int flag) {
    Free();
    if (size < 0) return false;
    // The extra byte makes even size 0 a real allocation; it lies outside m_limit and is not
    // cleared.
    m_pPayload = new (std::nothrow) uint8_t[static_cast<size_t>(size) + 1];
    if (!m_pPayload) return false;
    if (clear) memset(m_pPayload, 0, static_cast<size_t>(size));
    m_open = true;
    m_attached = flag;
    m_size = m_limit = size;
    m_position = 0;
    return true;
}

bool CDataBlock::Free() {
    // m_open guards the delete, so repeated calls, including the destructor's, do nothing and
    // return false.
    if (!m_open) return false;
    delete[] m_pPayload;
    m_pPayload = nullptr;
    m_open = false;
    m_size = m_limit = m_position = 0;
    return true;
}

}  // namespace ZeroZedozo
