// The 16-bit formatter and the string conversions on arbitrary formats and texts.
//
// Input: 64 bytes of eight doubles (raw bits: NaN, infinities and subnormals included), two
// bytes of output size, then the format as 16-bit units. The integer, pointer and string
// arguments are all one pointer to a terminated, int-aligned unit buffer, so every
// conversion reads something valid ("%n" writes a count below 65536, which keeps it
// terminated). The format is cut before it could consume more than eight arguments of a kind.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/string/zv_string.h"
#include "framework/string/zv_string_cnv.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

typedef unsigned short U16;

constexpr size_t kHeadBytes = 64 + 2;
constexpr int kMaxArgs = 8;

int Call(U16* out, unsigned size, const U16* fmt, const double* d, U16* s) {
    return ZvStringFormat(out, size, fmt, s, s, s, s, s, s, s, s, d[0], d[1], d[2], d[3], d[4], d[5], d[6],
                          d[7]);
}

// Every "%" and "*" may take one argument; stop the format before the ninth.
size_t SafeFormatLength(const U16* f, size_t n) {
    int taken = 0;
    for (size_t i = 0; i < n; ++i) {
        if (f[i] != '%' && f[i] != '*') continue;
        if (++taken > kMaxArgs) return i;
    }
    return n;
}

void Seed(const char* name, const char* format, unsigned size) {
    std::vector<uint8_t> b(kHeadBytes, 0);
    const double values[8] = {0.006, -42.5, 12345.678, 1e300, 1e-310, 0.0001, 1234567.0, -0.0};
    memcpy(b.data(), values, sizeof values);
    b[64] = static_cast<uint8_t>(size);
    b[65] = static_cast<uint8_t>(size >> 8);
    for (const char* p = format; *p; ++p) {
        b.push_back(static_cast<uint8_t>(*p));
        b.push_back(0);
    }
    ZvFuzzSeed(name, b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Seed("ints", "%5d|%05d|%.4d|%-4d|%.0d|%#x|%#o|%hu|%*d|%.*d", 64);
    Seed("floats", "%.2f %e %g %G %010.3f %.300f %-12.0e", 600);
    Seed("strings", "[%8.2s][%-5c][%n][%p][%%][%q]", 5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeadBytes) return 0;
    double d[8];
    memcpy(d, data, sizeof d);
    unsigned outSize = (data[64] | data[65] << 8) % 2048u;
    size_t units = (size - kHeadBytes) / 2;
    std::vector<U16> fmt(units + 1, 0);
    memcpy(fmt.data(), data + kHeadBytes, units * 2);
    fmt[SafeFormatLength(fmt.data(), units)] = 0;

    // The argument text: the format's own units, capped and terminated, int-aligned.
    std::vector<uint32_t> argStore(40, 0);
    U16* arg = reinterpret_cast<U16*>(argStore.data());
    for (size_t i = 0; i < units && i < 64; ++i) arg[i] = fmt[i];

    std::vector<U16> out(outSize + 1, 0xEEEE);
    int n = Call(outSize ? out.data() : nullptr, outSize, fmt.data(), d, arg);
    if (n < 0 || static_cast<unsigned>(n) > outSize) __builtin_trap();
    if (outSize && out[outSize] != 0xEEEE) __builtin_trap();  // wrote past the size

    // The conversions over the same units.
    std::vector<U16> esc(units + 1);
    const U16* err = nullptr;
    unsigned produced = ZvStringCnvEscSeq(esc.data(), fmt.data(), &err);
    if (produced > units) __builtin_trap();
    ZvStringCnvAtoiN(fmt.data(), static_cast<unsigned>(units), static_cast<short>(data[0] % 40));
    ZvStringCnvAtofN(fmt.data(), static_cast<unsigned>(units));
    float fv;
    memcpy(&fv, data + 8, sizeof fv);
    unsigned short ftoaN = static_cast<unsigned short>(data[12] % 200);
    std::vector<U16> ftoa(ftoaN + 1u);
    ZvStringCnvFtoa(fv, ftoaN, ftoa.data());
    const ZV_STRING_TRAIT_RETURN_CODE code = static_cast<ZV_STRING_TRAIT_RETURN_CODE>(data[13] % 4);
    unsigned need = ZvStringCnvNewLineGetSize(code, fmt.data(), static_cast<unsigned>(units));
    std::vector<U16> lines(need / 2 + 1);
    unsigned wrote = ZvStringCnvNewLineConvert(lines.data(), code, fmt.data(), static_cast<unsigned>(units));
    if (wrote != need) __builtin_trap();
    return 0;
}
