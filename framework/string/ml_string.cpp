// MlString records, copy on write, Shift-JIS aware searches and formatting.
#include "framework/string/ml_string.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/string/ml_string_iterator.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"

typedef MlString::MlStringValue Value;

const char* const MlString::_NULL_VALUE = "";

namespace {

constexpr int32_t kFirstCapacity = 16;
// Largest record capacity; longer texts are refused rather than overflowing the words.
constexpr int64_t kMaxCapacity = int64_t(1) << 30;
// Stack buffer of the formatters; a text that does not fit is formatted again on the heap.
constexpr unsigned kFormatStackBytes = 512;

// Smallest of 16, 32, 64, ... above `needed`; 0 when it would pass the largest capacity.
int32_t CapacityFor(int64_t needed) {
    int64_t cap = kFirstCapacity;
    while (needed >= cap) cap *= 2;
    return cap > kMaxCapacity ? 0 : static_cast<int32_t>(cap);
}

bool Inside(const Value* v, const char* p) {
    if (!v) return false;
    uintptr_t a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(v->Text());
    return a >= b && a < b + static_cast<uintptr_t>(v->capacity);
}

}  // namespace

Value* MlString::_createNewValueRaw(int32_t n) { return _createNewValueSub(nullptr, 0, n); }

Value* MlString::_createNewValueSub(const char* bytes, int32_t length, int32_t minimum) {
    if (length < 0) length = 0;
    int32_t cap = CapacityFor(length > minimum ? length : minimum);
    if (!cap) return nullptr;
    Value* v = static_cast<Value*>(ZvHeapAlloc(static_cast<unsigned>(sizeof(Value) + cap), 0));
    if (!v) return nullptr;
    v->capacity = cap;
    v->length = length;
    v->refCount = 1;
    if (length) memcpy(v->Text(), bytes, static_cast<size_t>(length));
    v->Text()[length] = 0;
    return v;
}

void MlString::_releaseValue(Value* v) {
    if (v && --v->refCount <= 0) ZvHeapFree(v, 0);
}

Value* MlString::_reserveValue(Value* v, int32_t n) {
    if (n <= 0) return v;
    if (!v) return _createNewValueRaw(n);
    if (v->capacity >= static_cast<int64_t>(n) + 1) return v;
    Value* nv = _createNewValueSub(v->Text(), v->length, n);
    if (!nv) return nullptr;  // the old record stays as it was
    _releaseValue(v);
    return nv;
}

Value* MlString::_duplicateValue(Value* v, int32_t n) {
    if (!v) return n > 0 ? _createNewValueRaw(n) : nullptr;
    if (v->refCount == 1) return _reserveValue(v, n);
    Value* nv = _createNewValueSub(v->Text(), v->length, n);
    if (!nv) return nullptr;
    --v->refCount;
    return nv;
}

Value* MlString::_appendValueSub(Value* v, const char* bytes, int32_t length) {
    if (length <= 0) return v;
    int64_t joined = static_cast<int64_t>(v ? v->length : 0) + length;
    if (joined >= kMaxCapacity) return nullptr;
    // Bytes from the record itself must outlive its replacement.
    bool aliased = Inside(v, bytes);
    if (aliased) ++v->refCount;
    Value* nv = _duplicateValue(v, static_cast<int32_t>(joined));
    if (nv) {
        memcpy(nv->Text() + nv->length, bytes, static_cast<size_t>(length));
        nv->length = static_cast<int32_t>(joined);
        nv->Text()[joined] = 0;
    }
    if (aliased) _releaseValue(v);
    return nv;
}

int MlString::_formatSub(char* buf, unsigned size, const char* fmt, va_list ap) {
    buf[size - 1] = 0;
    return vsnprintf(buf, size - 1, fmt, ap);
}

MlString::MlString(Value* shared) : m_value(shared) {
    if (m_value) ++m_value->refCount;
}

MlString::MlString(const char* text) : m_value(nullptr) {
    if (!text) return;
    size_t n = strlen(text);
    if (n && n < static_cast<size_t>(kMaxCapacity))
        m_value = _createNewValueSub(text, static_cast<int32_t>(n), 0);
}

MlString::MlString(const char* bytes, int length) : m_value(nullptr) {
    if (bytes && length > 0) m_value = _createNewValueSub(bytes, length, 0);
}

MlString::MlString(const MlString& other) : MlString(other.m_value) {}

MlString::~MlString() { _releaseValue(m_value); }

MlString& MlString::operator=(const MlString& other) {
    if (other.m_value) ++other.m_value->refCount;
    _releaseValue(m_value);
    m_value = other.m_value;
    return *this;
}

MlString& MlString::operator=(MlString&& other) noexcept {
    if (this != &other) {
        _releaseValue(m_value);
        m_value = other.m_value;
        other.m_value = nullptr;
    }
    return *this;
}

MlString& MlString::operator=(const char* text) {
    MlString t(text);  // built first: the text may be this string's own
    return *this = static_cast<MlString&&>(t);
}

void MlString::Assign(int32_t n, char c) {
    if (n < 1) {
        _releaseValue(m_value);
        m_value = nullptr;
        return;
    }
    Value* nv = (m_value && m_value->refCount == 1) ? _reserveValue(m_value, n) : _createNewValueRaw(n);
    if (!nv) return;
    if (nv != m_value) _releaseValue(m_value);
    memset(nv->Text(), c, static_cast<size_t>(n));
    nv->Text()[n] = 0;
    nv->length = n;
    m_value = nv;
}

void MlString::Append(int32_t n, char c) {
    if (n < 1) return;
    int64_t joined = static_cast<int64_t>(GetLength()) + n;
    if (joined >= kMaxCapacity) return;
    Value* nv = _duplicateValue(m_value, static_cast<int32_t>(joined));
    if (!nv) return;
    memset(nv->Text() + nv->length, c, static_cast<size_t>(n));
    nv->Text()[joined] = 0;
    nv->length = static_cast<int32_t>(joined);
    m_value = nv;
}

void MlString::Append(const char* bytes, int length) {
    if (!bytes || length <= 0) return;
    if (Value* nv = _appendValueSub(m_value, bytes, length)) m_value = nv;
}

void MlString::Append(const char* text) {
    if (text) Append(text, static_cast<int>(strnlen(text, static_cast<size_t>(kMaxCapacity))));
}

void MlString::Append(const MlString& other) {
    if (!m_value) {
        *this = other;  // shares the record
        return;
    }
    Append(other.GetString(), other.GetLength());
}

int32_t MlString::Find(char c, int32_t start) const {
    MlStringIteratorSJIS it;
    it.AttachString(this);
    for (; it.GetKind() != kMlCharEnd; it.GetNext())
        if (it.GetPosition() >= start && it.GetChar()[0] == c) return it.GetPosition();
    return -1;
}

int32_t MlString::Find(const char* text, int32_t start) const {
    if (!text) return -1;
    size_t n = strlen(text);
    const char* s = GetString();
    int32_t len = GetLength();
    MlStringIteratorSJIS it;
    it.AttachString(this);
    for (; it.GetKind() != kMlCharEnd; it.GetNext()) {
        int32_t p = it.GetPosition();
        if (p >= start && n <= static_cast<size_t>(len - p) && memcmp(s + p, text, n) == 0) return p;
    }
    return -1;
}

// The backward searches walk forward and keep the last match: stepping back from a
// position cannot tell a second byte from a first one.
int32_t MlString::ReverseFind(char c) const {
    int32_t found = -1;
    MlStringIteratorSJIS it;
    it.AttachString(this);
    for (; it.GetKind() != kMlCharEnd; it.GetNext())
        if (it.GetChar()[0] == c) found = it.GetPosition();
    return found;
}

int32_t MlString::ReverseFind(const char* text) const {
    if (!text) return -1;
    size_t n = strlen(text);
    const char* s = GetString();
    int32_t len = GetLength(), found = -1;
    MlStringIteratorSJIS it;
    it.AttachString(this);
    for (; it.GetKind() != kMlCharEnd; it.GetNext()) {
        int32_t p = it.GetPosition();
        if (n <= static_cast<size_t>(len - p) && memcmp(s + p, text, n) == 0) found = p;
    }
    return found;
}

MlString MlString::Left(int32_t n) const { return Middle(0, n); }

MlString MlString::Right(int32_t n) const {
    if (n < 1) return MlString();
    return n >= GetLength() ? *this : Middle(GetLength() - n, n);
}

MlString MlString::Middle(int32_t start, int32_t count) const {
    int32_t len = GetLength();
    if (start < 0) start = 0;
    if (start > len) start = len;
    if (count > len - start) count = len - start;
    if (count <= 0) return MlString();
    if (start == 0 && count == len) return *this;
    return MlString(GetString() + start, count);
}

void MlString::_formatWith(bool append, const char* fmt, va_list ap) {
    if (!fmt) return;
    char stackBuf[kFormatStackBytes];
    char* buf = stackBuf;
    va_list again;
    va_copy(again, ap);
    int n = _formatSub(buf, kFormatStackBytes, fmt, again);
    va_end(again);
    uint64_t size = kFormatStackBytes;
    // Fits when vsnprintf's text, limited to size - 1 bytes, was not cut.
    while (n >= 0 && static_cast<uint64_t>(n) >= size - 1) {
        if (buf != stackBuf) ZvHeapFree(buf, 0);
        buf = stackBuf;
        size = size < 1024 ? 1024 : size * 2;
        if (size > static_cast<uint64_t>(kMaxCapacity) * 2) return;
        char* heapBuf = static_cast<char*>(ZvHeapAlloc(static_cast<unsigned>(size), 0));
        if (!heapBuf) return;
        buf = heapBuf;
        va_copy(again, ap);
        n = _formatSub(buf, static_cast<unsigned>(size), fmt, again);
        va_end(again);
    }
    if (n >= 0) {
        if (append) {
            Append(buf, n);
        } else {
            MlString t(buf, n);
            if (n == 0 || t.m_value) *this = static_cast<MlString&&>(t);
        }
    }
    if (buf != stackBuf) ZvHeapFree(buf, 0);
}

void MlString::Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    _formatWith(false, fmt, ap);
    va_end(ap);
}

void MlString::FormatV(const char* fmt, va_list ap) { _formatWith(false, fmt, ap); }

void MlString::AppendFormat(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    _formatWith(true, fmt, ap);
    va_end(ap);
}

void MlString::AppendFormatV(const char* fmt, va_list ap) { _formatWith(true, fmt, ap); }

void MlString::_foldCase(bool upper) {
    if (!m_value) return;
    Value* nv = m_value->refCount == 1 ? _reserveValue(m_value, m_value->length)
                                       : _duplicateValue(m_value, m_value->length);
    if (!nv) return;
    m_value = nv;
    char* t = nv->Text();
    MlStringIteratorSJIS it;
    it.AttachString(this);
    for (; it.GetKind() != kMlCharEnd; it.GetNext()) {
        if (it.GetKind() != kMlCharSingle) continue;
        char& c = t[it.GetPosition()];
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
}

void MlString::MakeLower() { _foldCase(false); }
void MlString::MakeUpper() { _foldCase(true); }

void MlString::MakeSJIS() { ZvErrorPrint("MlString::MakeSJIS() is not support yet..."); }

MlString operator+(const MlString& a, const MlString& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    // One record sized for both sides.
    MlString r;
    r.m_value = MlString::_createNewValueSub(a.GetString(), a.GetLength(), a.GetLength() + b.GetLength());
    r.Append(b);
    return r;
}

MlString operator+(const MlString& a, const char* b) {
    if (!b || !*b) return a;
    if (a.IsEmpty()) return MlString(b);
    MlString r(a.GetString(), a.GetLength());
    r.Append(b);
    return r;
}

MlString operator+(const char* a, const MlString& b) {
    if (!a || !*a) return b;
    MlString r(a);
    r.Append(b);
    return r;
}

bool operator==(const MlString& a, const MlString& b) {
    return a.GetLength() == b.GetLength() &&
           memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.GetLength())) == 0;
}

bool operator==(const MlString& a, const char* b) {
    if (!b) b = MlString::_NULL_VALUE;
    size_t n = strlen(b);
    return static_cast<size_t>(a.GetLength()) == n && memcmp(a.GetString(), b, n) == 0;
}
