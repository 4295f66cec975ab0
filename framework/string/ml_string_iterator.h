// Character iterators over an MlString: the base knows single bytes only, the Shift-JIS
// iterator reads double-byte characters.
#pragma once

#include <cstdint>

class MlString;

// Character kinds.
constexpr int32_t kMlCharSingle = 0;
constexpr int32_t kMlCharDouble = 1;
constexpr int32_t kMlCharEnd = 2;

// True for a byte that starts a Shift-JIS double-byte character.
inline bool MlIsSJISLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

class MlStringIteratorBase {
public:
    MlStringIteratorBase() : m_string(nullptr), m_position(0), m_char{0, 0, 0}, m_kind(kMlCharEnd) {}
    virtual ~MlStringIteratorBase() {}

    // Attaches and stands on the first character.
    void AttachString(const MlString* string);
    // Each returns 0 when it ends at (or stands at) the end of the text, GetPrev when it
    // reaches the start before its count is used up.
    int GetFirst();
    int GetNext(int count = 1);
    int GetPrev(int count = 1);
    int GetLast();
    void Copy(const MlStringIteratorBase& other);

    int32_t GetPosition() const { return m_position; }
    int32_t GetKind() const { return m_kind; }
    // First byte, second byte (0 for a single-byte character), 0.
    const char* GetChar() const { return m_char; }
    int32_t GetWidth() const { return m_kind == kMlCharDouble ? 2 : m_kind == kMlCharSingle ? 1 : 0; }

protected:
    // Reads the character at `p` into the character and kind; 0 at the terminator.
    virtual int _parse_text(const char* p);
    int _readAt(int32_t position);

    const MlString* m_string;
    int32_t m_position;
    char m_char[3];
    int32_t m_kind;
};

class MlStringIteratorSJIS : public MlStringIteratorBase {
protected:
    int _parse_text(const char* p) override;
};
