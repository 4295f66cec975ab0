// POF0 streams: decoding in both directions against a block in the arena, refusal of streams
// that do not fit the block, and the encoder's codes.
#include <cstring>
#include <vector>

#include "scene/kernel/ryk_pof0.h"
#include "tests/scene/kernel/kernel_fixture.h"

namespace {

// Runs relocation streams against a 2048-byte arena block filled with known words. Init adds the
// block's base address to the words a stream lists, and the clearing call takes it off again by
// means of the same stream. Stream wraps bare codes into well-formed input, while streams with a
// bad length or a cut code are spelled out byte by byte. Refusal tests look at the block
// afterwards, since a refused stream must not leave it half relocated. The encoder tests go the
// other way, from registered positions to stream bytes, and one feeds its result back through
// Init.
class Pof0 : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        m_block = static_cast<uint8_t*>(ZvArenaAlloc(kBlock, 16));
        ASSERT_NE(m_block, nullptr);
        // The values run from 0 to 96, so each word is already a valid offset into the block. Init
        // refuses a stream when a word it lists holds an offset outside the block.
        for (unsigned i = 0; i < kBlock; i += 4) Put(i, i / 4 % 97);
    }
    void TearDown() override {
        ZvArenaFree(m_block);
        KernelTest::TearDown();
    }
    void Put(unsigned at, uint32_t v) { memcpy(m_block + at, &v, 4); }
    uint32_t Get(unsigned at) const {
        uint32_t v;
        memcpy(&v, m_block + at, 4);
        return v;
    }
    // The leading word holds the length of the whole stream, itself included, and zero bytes pad
    // the codes to a full word: 7 code bytes give 4 + 8 = 12.
    static std::vector<uint8_t> Stream(std::vector<uint8_t> codes) {
        const uint32_t l = static_cast<uint32_t>(4 + (codes.size() + 3) / 4 * 4);
        std::vector<uint8_t> s(l, 0);
        for (size_t i = 0; i < codes.size(); ++i) s[4 + i] = codes[i];
        memcpy(s.data(), &l, 4);
        return s;
    }
    int Init(const std::vector<uint8_t>& s, unsigned blockSize = kBlock) {
        return RykPOF0_ManualInitialize(m_block, blockSize, s.data(), static_cast<unsigned>(s.size()));
    }
    static constexpr unsigned kBlock = 2048;
    uint8_t* m_block = nullptr;
};

TEST_F(Pof0, CodesOfEachSizeRelocateTheirWordsAndClearingRestoresThem) {
    std::vector<uint8_t> before(m_block, m_block + kBlock);
    // The top two bits of a code give its size, the remaining bits, high byte first, the distance
    // in words from the last listed word. 0x41 is 1 word, to offset 4; 0x80 0x40 is 64 words, to
    // 260; 0xC0 0x00 0x01 0x00 is 256 words, to 1284.
    const auto s = Stream({0x41, 0x80, 0x40, 0xC0, 0x00, 0x01, 0x00});
    ASSERT_EQ(Init(s), 1);
    const uint32_t base = ZvArenaWordOf(m_block);
    for (unsigned at = 0; at < kBlock; at += 4) {
        const bool listed = at == 4 || at == 260 || at == 1284;
        uint32_t was;
        memcpy(&was, &before[at], 4);
        EXPECT_EQ(Get(at), listed ? was + base : was) << at;
    }
    ASSERT_EQ(RykPOF0_ManualClrAdrInfo(m_block, kBlock, s.data(), static_cast<unsigned>(s.size())), 1);
    EXPECT_EQ(memcmp(before.data(), m_block, kBlock), 0);
}

TEST_F(Pof0, EmptyStreamRelocatesNothing) {
    std::vector<uint8_t> before(m_block, m_block + kBlock);
    EXPECT_EQ(Init(Stream({})), 1);
    EXPECT_EQ(memcmp(before.data(), m_block, kBlock), 0);
    EXPECT_EQ(RykPOF0_ManualInitialize(nullptr, kBlock, Stream({}).data(), 4), 0);
    EXPECT_EQ(RykPOF0_ManualInitialize(m_block, kBlock, nullptr, 4), 0);
}

TEST_F(Pof0, StreamsThatDoNotFitTheBlockChangeNothing) {
    // In the first case 4 + 512 * 4 = 2052 lies past 2048. In the second the word at 260 needs 264
    // bytes but the block is given as 263. In the last, distance 0 after a listed word would add
    // the base to that word twice.
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        unsigned blockSize;
    } cases[] = {
        {"word past the block end", Stream({0x41, 0xC0, 0x00, 0x02, 0x00}), kBlock},
        {"last word straddles the end", Stream({0x80, 0x41}), 263},  // the word at 260
        {"code cut by the length", {8, 0, 0, 0, 0x41, 0xC0, 0x00, 0x01}, kBlock},
        {"length beyond the stream", {12, 0, 0, 0, 0x41, 0, 0, 0}, kBlock},
        {"length below its own word", {2, 0, 0, 0}, kBlock},
        {"one word twice", Stream({0x41, 0x40}), kBlock},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> before(m_block, m_block + kBlock);
        EXPECT_EQ(RykPOF0_ManualInitialize(m_block, c.blockSize, c.stream.data(), static_cast<unsigned>(c.stream.size())),
                  0)
            << c.what;
        EXPECT_EQ(memcmp(before.data(), m_block, kBlock), 0) << c.what;
    }
}

TEST_F(Pof0, OffsetsOutsideTheBlockAreRefused) {
    const auto s = Stream({0x41, 0x41});
    Put(8, kBlock);  // the second word points one past the end
    EXPECT_EQ(Init(s), 0);
    // The first listed word was valid, yet it keeps its old value because the second one is
    // refused.
    EXPECT_EQ(Get(4), 1u);
    Put(8, kBlock - 1);
    EXPECT_EQ(Init(s), 1);
    // Cleared twice, the words no longer point into the block: the second clear is refused.
    const unsigned n = static_cast<unsigned>(s.size());
    EXPECT_EQ(RykPOF0_ManualClrAdrInfo(m_block, kBlock, s.data(), n), 1);
    EXPECT_EQ(RykPOF0_ManualClrAdrInfo(m_block, kBlock, s.data(), n), 0);
    EXPECT_EQ(Get(8), kBlock - 1);
}

TEST_F(Pof0, EncoderWritesTheShortestCodes) {
    RyChunkAddress enc(reinterpret_cast<RyChunk*>(m_block));
    // Registered out of order: the stream lists them ascending.
    ASSERT_EQ(enc.AttachOffsetAddress(reinterpret_cast<unsigned*>(m_block + 300)), 1);
    ASSERT_EQ(enc.AttachOffsetAddress(reinterpret_cast<unsigned*>(m_block + 8)), 1);
    EXPECT_EQ(enc.AttachOffsetAddress(reinterpret_cast<unsigned*>(m_block + 8)), 0);
    EXPECT_EQ(enc.AttachOffsetAddress(reinterpret_cast<unsigned*>(m_block + 10)), 0);  // not a word position
    // Null counts as success but lists nothing, as the expected bytes below show.
    EXPECT_EQ(enc.AttachOffsetAddress(nullptr), 1);
    ASSERT_EQ(enc.GetSRyke(), 8u);
    uint8_t out[8];
    // The fill makes a padding byte that Out fails to write show up in the comparison.
    memset(out, 0xEE, sizeof out);
    ASSERT_EQ(enc.Out(reinterpret_cast<unsigned*>(out)), 1);
    // Offset 8 is 2 words from the base, so 0x42. From 8 to 300 is 73 words, more than the 63 that
    // six bits hold, so it takes the two-byte code 0x80 0x49. One zero pads the 7 bytes to 8.
    const uint8_t want[8] = {8, 0, 0, 0, 0x42, 0x80, 0x49, 0};
    EXPECT_EQ(memcmp(out, want, 8), 0);
}

TEST_F(Pof0, EncoderTurnsAddressesIntoOffsetsAndRoundTrips) {
    const uint32_t base = ZvArenaWordOf(m_block);
    Put(0, base + 100);
    Put(400, base + 4);
    Put(100000 % kBlock, 0);
    RyChunkAddress enc(reinterpret_cast<RyChunk*>(m_block));
    ASSERT_EQ(enc.AttachOffsetAddressEx(0), 1);
    ASSERT_EQ(enc.AttachOffsetAddressEx(400), 1);
    EXPECT_EQ(enc.AttachOffsetAddressEx(100000 % kBlock), 1);  // a null pointer: nothing listed
    EXPECT_EQ(enc.AttachOffsetAddressEx(0), 0);                // already listed: converted once
    EXPECT_EQ(Get(0), 100u);
    EXPECT_EQ(Get(400), 4u);
    std::vector<uint8_t> s(enc.GetSRyke());
    ASSERT_EQ(enc.Out(reinterpret_cast<unsigned*>(s.data())), 1);
    EXPECT_EQ(s[4], 0x40);  // the word at the base: distance 0
    ASSERT_EQ(Init(s), 1);
    EXPECT_EQ(Get(0), base + 100);
    EXPECT_EQ(Get(400), base + 4);
    RyChunkAddress invalid(nullptr);
    EXPECT_EQ(invalid.GetSRyke(), 0u);
    EXPECT_EQ(invalid.AttachOffsetAddress(reinterpret_cast<unsigned*>(m_block)), 0);
}

}  // namespace
