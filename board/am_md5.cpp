// MD5 digest (RFC 1321), streaming over any lengths.
#include <cstring>

#include "board/am_util.h"

namespace {

const uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
const uint8_t kShift[16] = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

uint32_t Rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

void Compress(uint32_t* st, const uint8_t* block) {
    uint32_t m[16];
    for (int i = 0; i < 16; i++)
        m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = st[0], b = st[1], c = st[2], d = st[3];
    for (int i = 0; i < 64; i++) {
        uint32_t f;
        int g, round = i / 16;
        switch (round) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) & 15; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) & 15; break;
        default: f = c ^ (b | ~d); g = (7 * i) & 15; break;
        }
        uint32_t t = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + kT[i] + m[g], kShift[round * 4 + (i & 3)]);
        a = t;
    }
    st[0] += a;
    st[1] += b;
    st[2] += c;
    st[3] += d;
}

void AddCount(AM_MD5SUM_CONTEXT* ctx, size_t n) {
    uint64_t total = (uint64_t(ctx->count[1]) << 32 | ctx->count[0]) + n;
    ctx->count[0] = static_cast<uint32_t>(total);
    ctx->count[1] = static_cast<uint32_t>(total >> 32);
}

}  // namespace

void amMd5SumCreate(AM_MD5SUM_CONTEXT* ctx) {
    if (!ctx) return;
    memset(ctx, 0, sizeof *ctx);
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
}

void amMd5SumGet(AM_MD5SUM_CONTEXT* ctx, size_t length, const void* data) {
    if (!ctx || !data) return;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    AddCount(ctx, length);
    if (ctx->waiting) {
        size_t take = 64 - ctx->waiting;
        if (take > length) take = length;
        memcpy(ctx->buffer + ctx->waiting, p, take);
        ctx->waiting += static_cast<uint32_t>(take);
        p += take;
        length -= take;
        if (ctx->waiting < 64) return;
        Compress(ctx->state, ctx->buffer);
        ctx->waiting = 0;
    }
    for (; length >= 64; p += 64, length -= 64) Compress(ctx->state, p);
    memcpy(ctx->buffer, p, length);
    ctx->waiting = static_cast<uint32_t>(length);
}

void amMd5SumResult(AM_MD5SUM_CONTEXT* ctx) {
    if (!ctx) return;
    uint64_t bits = (uint64_t(ctx->count[1]) << 32 | ctx->count[0]) * 8;
    uint32_t n = ctx->waiting;
    uint32_t padded = n < 56 ? 64 : 128;
    ctx->buffer[n] = 0x80;
    memset(ctx->buffer + n + 1, 0, padded - 8 - n - 1);
    for (int i = 0; i < 8; i++) ctx->buffer[padded - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    Compress(ctx->state, ctx->buffer);
    if (padded == 128) Compress(ctx->state, ctx->buffer + 64);
    ctx->waiting = 0;
    for (int i = 0; i < 16; i++) ctx->digest[i] = static_cast<uint8_t>(ctx->state[i / 4] >> (8 * (i % 4)));
}
