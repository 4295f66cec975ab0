// Process-wide text output: plain prints, log lines and error lines, filtered by an output
// level and routed to standard error and/or a callback.
#pragma once

typedef int ZvErrorOutputLevel;

// Output mode bits.
constexpr unsigned kZvOutputStderr = 0x1;
constexpr unsigned kZvOutputCallback = 0x10;

void ZvPrint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void ZvLogPrint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void ZvErrorPrint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void ZvErrorPrint(int code, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void ZvErrorPrintFatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

void ZvErrorSetOutputMode(unsigned mode);
unsigned ZvErrorGetOutputMode();
void ZvErrorSetOutputLevel(ZvErrorOutputLevel level);
ZvErrorOutputLevel ZvErrorGetOutputLevel();
void ZvErrorSetOutputCallback(void (*cb)(const char*));
void (*ZvErrorGetOutputCallback())(const char*);
void ZvErrorSetTrapCallback(void (*cb)(int, unsigned));
void (*ZvErrorGetTrapCallback())(int, unsigned);
unsigned ZvErrorGetRandom();
unsigned ZvErrorGetRandomSeed();
unsigned ZvErrorGetPC();

// Sends one piece of a line to the outputs the mode selects.
void _zvLogPrintLow(const char* text);
// "File Read: " for code 3, "Code %d: " for a code not in the table.
void _zvErrorCodeText(int code, char* out, unsigned size);

void _zvErrorSystemInit();
void _zvErrorSystemFinish();

// The two framework constants, set before the program's entry runs.
extern const float ZV_UNIT_MATRIX[16];
extern const float ZV_ZERO_VECTOR[4];
