// MlString: the framework's byte-string value. One pointer to a shared, reference-counted
// text record from the framework heap; copies share the record and every change copies it
// first. Searches and case changes walk Shift-JIS characters, so they never match or change
// the second byte of a double-byte character.
#pragma once

#include <cstdarg>
#include <cstdint>

class MlString {
public:
    // One heap block: these three words, then `capacity` bytes of text and terminator.
    struct MlStringValue {
        int32_t capacity;  // bytes for text and terminator
        int32_t length;    // bytes before the terminator
        int32_t refCount;  // MlString values sharing the record
        char* Text() { return reinterpret_cast<char*>(this + 1); }
        const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
    };

    // What a null record reads as.
    static const char* const _NULL_VALUE;

    constexpr MlString() : m_value(nullptr) {}
    MlString(const char* text);  // NOLINT: texts convert implicitly, as string values do
    MlString(const char* bytes, int length);
    MlString(const MlString& other);
    MlString(MlString&& other) noexcept : m_value(other.m_value) { other.m_value = nullptr; }
    ~MlString();
    MlString& operator=(const MlString& other);
    MlString& operator=(MlString&& other) noexcept;
    MlString& operator=(const char* text);

    const char* GetString() const { return m_value ? m_value->Text() : _NULL_VALUE; }
    int GetLength() const { return m_value ? m_value->length : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    // The shared record (null for the empty string); for inspection.
    const MlStringValue* GetValue() const { return m_value; }

    void Assign(int32_t n, char c);  // n copies of c; empty for n < 1
    void Append(int32_t n, char c);  // nothing for n < 1
    void Append(const char* text);
    void Append(const char* bytes, int length);
    void Append(const MlString& other);
    MlString& operator+=(const MlString& other) {
        Append(other);
        return *this;
    }
    MlString& operator+=(const char* text) {
        Append(text);
        return *this;
    }

    // Byte positions of character starts, or -1.
    int32_t Find(char c, int32_t start = 0) const;
    int32_t Find(const char* text, int32_t start = 0) const;
    int32_t ReverseFind(char c) const;
    int32_t ReverseFind(const char* text) const;

    MlString Left(int32_t n) const;
    MlString Right(int32_t n) const;
    // `count` bytes from byte `start`; start is clamped to [0, length], count to what is left.
    MlString Middle(int32_t start, int32_t count) const;

    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list ap) __attribute__((format(printf, 2, 0)));
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormatV(const char* fmt, va_list ap) __attribute__((format(printf, 2, 0)));

    void MakeLower();
    void MakeUpper();
    void MakeSJIS();

    friend MlString operator+(const MlString& a, const MlString& b);
    friend MlString operator+(const MlString& a, const char* b);
    friend MlString operator+(const char* a, const MlString& b);

    // Record helpers. Each returns null when the heap refuses the block.
    static MlStringValue* _createNewValueRaw(int32_t n);
    static MlStringValue* _createNewValueSub(const char* bytes, int32_t length, int32_t minimum);
    static MlStringValue* _reserveValue(MlStringValue* value, int32_t n);
    static MlStringValue* _duplicateValue(MlStringValue* value, int32_t n);
    static MlStringValue* _appendValueSub(MlStringValue* value, const char* bytes, int32_t length);
    static int _formatSub(char* buf, unsigned size, const char* fmt, va_list ap)
        __attribute__((format(printf, 3, 0)));
    static void _releaseValue(MlStringValue* value);

private:
    explicit MlString(MlStringValue* shared);  // adds a reference
    // Formats into a temporary buffer, then replaces or appends.
    void _formatWith(bool append, const char* fmt, va_list ap) __attribute__((format(printf, 3, 0)));
    void _foldCase(bool upper);

    MlStringValue* m_value;
};

bool operator==(const MlString& a, const MlString& b);
bool operator==(const MlString& a, const char* b);
inline bool operator!=(const MlString& a, const MlString& b) { return !(a == b); }
inline bool operator!=(const MlString& a, const char* b) { return !(a == b); }
