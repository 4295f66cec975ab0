// ZvBase: tag handling and the tagged print members.
#include "framework/zv_base.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/zv_error.h"

unsigned ZvBase::_zv_object_number = 0;

ZvBase::ZvBase() : m_type(ZvTag("BASE")), m_status(0), m_error(0), m_work(0) {}

// A volatile store: the tag must survive in memory after the object's lifetime ends, where
// dumps and use-after-free checks read it.
ZvBase::~ZvBase() { *reinterpret_cast<volatile uint32_t*>(&m_type) = ZvTag("DEAD"); }

unsigned ZvBase::GetObjectNumber() { return _zv_object_number; }

namespace {

// Members format into buffers of this size; a longer text is cut.
constexpr int kBaseTextBytes = 512;

void EmitTagged(uint32_t tag, bool prefix, int code, bool hasCode, const char* fmt, va_list ap) {
    char text[kBaseTextBytes];
    vsnprintf(text, sizeof text, fmt, ap);
    char tagText[8];
    char* t = tagText;
    if (prefix) {
        // The location prefix: "00000000%x(" of location 0, cut to its last nine characters,
        // so its "(" opens the tag part.
        char loc[32];
        int n = snprintf(loc, sizeof loc, "00000000%x(", 0u);
        _zvLogPrintLow(loc + n - 9);
    } else {
        *t++ = '(';
    }
    memcpy(t, &tag, 4);
    t += 4;
    *t++ = ')';
    *t++ = '/';
    *t = 0;
    _zvLogPrintLow(tagText);
    if (hasCode) {
        char codeText[64];
        _zvErrorCodeText(code, codeText, sizeof codeText);
        _zvLogPrintLow(codeText);
    }
    _zvLogPrintLow(text);
    _zvLogPrintLow("\n");
}

}  // namespace

void ZvBase::LogPrint(const char* fmt, ...) const {
    va_list ap;
    va_start(ap, fmt);
    EmitTagged(m_type, false, 0, false, fmt, ap);
    va_end(ap);
}

void ZvBase::ErrorPrint(const char* fmt, ...) const {
    va_list ap;
    va_start(ap, fmt);
    EmitTagged(m_type, true, 0, false, fmt, ap);
    va_end(ap);
}

void ZvBase::ErrorPrint(int code, const char* fmt, ...) const {
    va_list ap;
    va_start(ap, fmt);
    EmitTagged(m_type, true, code, true, fmt, ap);
    va_end(ap);
}
