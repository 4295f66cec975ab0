// The error system: output mode, level and callbacks, and the levelled print functions.
#include "framework/zv_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/kf_vorn/kf_notify.h"

namespace {

// The print functions and the setters share one instance of this. A level check decides whether a
// message is formatted at all, then mode and output decide where its text goes.
struct ErrorSystemContext {
    unsigned mode;
    void (*output)(const char*);
    ZvErrorOutputLevel level;
    void (*trap)(int, unsigned);
};

// Until the system starts, nothing is routed anywhere.
ErrorSystemContext _zvErrorSystemContext = {0, nullptr, 0, nullptr};

struct ErrMsg {
    int code;
    const char* text;
};
// The entry with code 5 ends the lookup and is never matched, so new entries go before it and
// cannot use code 5.
const ErrMsg _errmsg[] = {
    {1, "Memory Allocation"},
    {2, "File Open"},
    {3, "File Read"},
    {4, "File Write"},
    {5, nullptr},
};

constexpr int kPrintTextBytes = 1024;

// The location prefix: "00000000%x/" of location 0, cut to its last nine characters.
void EmitPrefix() {
    char loc[32];
    // With 0 the text is "000000000/", ten characters, so stepping to n - 9 skips one zero and
    // prints "00000000/".
    int n = snprintf(loc, sizeof loc, "00000000%x/", 0u);
    _zvLogPrintLow(loc + n - 9);
}

// Text beyond 1023 characters is cut, but the newline is sent separately, so a cut line still ends
// properly. An output callback receives each piece as its own call, up to four per line.
void EmitLine(bool prefix, bool hasCode, int code, const char* fmt, va_list ap) {
    char text[kPrintTextBytes];
    vsnprintf(text, sizeof text, fmt, ap);
    if (prefix) EmitPrefix();
    if (hasCode) {
        char codeText[64];
        _zvErrorCodeText(code, codeText, sizeof codeText);
        _zvLogPrintLow(codeText);
    }
    _zvLogPrintLow(text);
    _zvLogPrintLow("\n");
}

// Messages arriving through this hook skip the level check and get no prefix or newline; only the
// mode filters them.
void _zvErrorPrintHookFunc(const char* text) { _zvLogPrintLow(text); }

}  // namespace

const float ZV_UNIT_MATRIX[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float ZV_ZERO_VECTOR[4] = {0, 0, 0, 1};

void _zvLogPrintLow(const char* text) {
    const ErrorSystemContext& c = _zvErrorSystemContext;
    // The two mode bits are independent, so text can go to both places. It is written as plain
    // text, so a percent sign in it is harmless.
    if (c.mode & kZvOutputStderr) fputs(text, stderr);
    if ((c.mode & kZvOutputCallback) && c.output) c.output(text);
}

void _zvErrorCodeText(int code, char* out, unsigned size) {
    // Code 2 gives "File Open: ", while an unlisted code such as 9 gives "Code 9: ".
    for (const ErrMsg* m = _errmsg; m->code != 5; ++m) {
        if (m->code == code) {
            snprintf(out, size, "%s: ", m->text);
            return;
        }
    }
    snprintf(out, size, "Code %d: ", code);
}

// Ignores the output level and adds no newline, so calls can build up one line.
void ZvPrint(const char* fmt, ...) {
    char text[kPrintTextBytes];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    _zvLogPrintLow(text);
}

void ZvLogPrint(const char* fmt, ...) {
    // Level 1 admits fatal messages, 2 adds errors and 3 adds these, so they stay silent at the
    // starting level of 2.
    if (_zvErrorSystemContext.level < 3) return;
    va_list ap;
    va_start(ap, fmt);
    EmitLine(false, false, 0, fmt, ap);
    va_end(ap);
}

void ZvErrorPrint(const char* fmt, ...) {
    if (_zvErrorSystemContext.level < 2) return;
    va_list ap;
    va_start(ap, fmt);
    EmitLine(true, false, 0, fmt, ap);
    va_end(ap);
}

void ZvErrorPrint(int code, const char* fmt, ...) {
    if (_zvErrorSystemContext.level < 2) return;
    va_list ap;
    va_start(ap, fmt);
    EmitLine(true, true, code, fmt, ap);
    va_end(ap);
}

void ZvErrorPrintFatal(const char* fmt, ...) {
    if (_zvErrorSystemContext.level < 1) return;
    va_list ap;
    va_start(ap, fmt);
    EmitLine(true, false, 0, fmt, ap);
    va_end(ap);
}

void ZvErrorSetOutputMode(unsigned mode) { _zvErrorSystemContext.mode = mode; }
unsigned ZvErrorGetOutputMode() { return _zvErrorSystemContext.mode; }
void ZvErrorSetOutputLevel(ZvErrorOutputLevel level) { _zvErrorSystemContext.level = level; }
ZvErrorOutputLevel ZvErrorGetOutputLevel() { return _zvErrorSystemContext.level; }
void ZvErrorSetOutputCallback(void (*cb)(const char*)) { _zvErrorSystemContext.output = cb; }
void (*ZvErrorGetOutputCallback())(const char*) { return _zvErrorSystemContext.output; }
void ZvErrorSetTrapCallback(void (*cb)(int, unsigned)) { _zvErrorSystemContext.trap = cb; }
void (*ZvErrorGetTrapCallback())(int, unsigned) { return _zvErrorSystemContext.trap; }
unsigned ZvErrorGetRandom() { return 0; }
unsigned ZvErrorGetRandomSeed() { return 0; }
unsigned ZvErrorGetPC() { return 0; }

// Overwrites all four settings, so custom modes, levels and callbacks must be set after this call.
// A callback then also needs its mode bit, as only stderr is enabled here.
void _zvErrorSystemInit() {
    _zvErrorSystemContext.mode = kZvOutputStderr;
    _zvErrorSystemContext.level = 2;
    _zvErrorSystemContext.output = nullptr;
    _zvErrorSystemContext.trap = nullptr;
    KfSetErrorMessageCallback(_zvErrorPrintHookFunc);
}

void _zvErrorSystemFinish() {}
