// HSL values: lazy conversion between the text read and the number asked for.
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "framework/hsl/ml_hsl_tree.h"
#include "framework/string/zv_string_cnv.h"
#include "framework/zv_heap.h"

void* MlHslHeapObject::operator new(size_t size) noexcept {
    return ZvHeapAlloc(static_cast<unsigned>(size), 0);
}

void MlHslHeapObject::operator delete(void* p) noexcept {
    if (p) ZvHeapFree(p, 0);
}

namespace {

inline bool IsSpace(char c) { return (c >= 9 && c <= 13) || c == ' '; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int32_t LeadingInteger(const MlString& text) {
    return ZvStringCnvAtoiN(text.GetString(), static_cast<unsigned>(text.GetLength()), 10);
}

// The leading decimal real of a text; 0 when there is none. Hexadecimal, infinity and NaN
// spellings, which the C library would also take, are not decimal numbers.
float LeadingReal(const MlString& text) {
    const char* p = text.GetString();
    while (IsSpace(*p)) ++p;
    const char* q = p + ((*p == '+' || *p == '-') ? 1 : 0);
    if (!IsDigit(*q) && !(*q == '.' && IsDigit(q[1]))) return 0.0f;
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) return 0.0f;
    double d = strtod(p, nullptr);
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(d);
}

// Truncation toward zero that saturates instead of leaving the integer range.
int32_t TruncateToS32(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(f);
}

}  // namespace

int32_t MlHslData::GetS32() const {
    if (m_kind & kNotConverted) _makeSureValueExistSub();
    switch (m_kind) {
        case kInteger: return m_number.i;
        case kReal: return TruncateToS32(m_number.f);
        case kString: return LeadingInteger(m_text);
        default: return 0;
    }
}

float MlHslData::GetF32() const {
    if (m_kind & kNotConverted) _makeSureValueExistSub();
    switch (m_kind) {
        case kInteger: return static_cast<float>(m_number.i);
        case kReal: return m_number.f;
        case kString: return LeadingReal(m_text);
        default: return 0.0f;
    }
}

MlString MlHslData::GetDataString() const {
    if (m_text.IsEmpty()) _makeSureStringExistSub();
    if (GetKind() != kString) return m_text;
    MlString quoted("\"");
    quoted.Append(m_text);
    quoted.Append("\"");
    return quoted;
}

void MlHslData::_makeSureValueExistSub() const {
    m_kind &= ~kNotConverted;
    if (m_kind == kInteger)
        m_number.i = LeadingInteger(m_text);
    else if (m_kind == kReal)
        m_number.f = LeadingReal(m_text);
}

void MlHslData::_makeSureStringExistSub() const {
    int kind = GetKind();
    if (kind == kInteger)
        m_text.Format("%d", m_number.i);
    else if (kind == kReal)
        m_text.Format("%f", static_cast<double>(m_number.f));
}
