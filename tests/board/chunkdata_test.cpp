// Chunk data files in a scratch directory: lookups, appends and replacements byte for byte,
// cut-short files, the buffer limit, creation and removal, and no stray temporary files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/am_chunkdata.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Chunk(const char* tag, const Bytes& data) {
    Bytes b(tag, tag + 4);
    uint32_t n = static_cast<uint32_t>(data.size());
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(n >> s));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class AmChunkData : public ::testing::Test {
protected:
    std::string Put(const Bytes& content) {
        std::string p = dir.At("op/data.chk");
        EXPECT_TRUE(dir.Write("op/data.chk", content));
        return p;
    }
    int Get(const std::string& path, const char* tag, Bytes* out, uint32_t capacity = 64) {
        out->assign(capacity, 0xEE);
        uint32_t n = capacity;
        int r = amChunkDataGet(path.c_str(), tag, out->data(), &n);
        if (r == 0) out->resize(n);
        return r;
    }
    ScratchDir dir;
};

TEST_F(AmChunkData, SetAppendsAbsentTagsAndReplacesPresentOnes) {
    const Bytes a = Chunk("AAAA", {1, 2, 3}), b = Chunk("BBBB", {4, 5, 6, 7}), c = Chunk("CCCC", {8});
    std::string p = Put(Cat({a, b, c}));
    const Bytes before = ReadFile(p);
    ASSERT_EQ(amChunkDataSet(p.c_str(), "DDDD", "\x09\x0A", 2), 0);
    EXPECT_EQ(ReadFile(p), Cat({before, Chunk("DDDD", {9, 10})})) << "appends exactly 8 + length bytes";

    ASSERT_EQ(amChunkDataSet(p.c_str(), "BBBB", "\x11\x12", 2), 0);
    EXPECT_EQ(ReadFile(p), Cat({a, Chunk("BBBB", {0x11, 0x12}), c, Chunk("DDDD", {9, 10})}));
    Bytes v;
    ASSERT_EQ(Get(p, "BBBB", &v), 0);
    EXPECT_EQ(v, (Bytes{0x11, 0x12}));
    uint32_t n = 64, start = 0, end = 0;
    uint8_t buf[64];
    ASSERT_EQ(amChunkDataGetWithPosition(p.c_str(), "CCCC", buf, &n, &start, &end), 0);
    EXPECT_EQ(start, a.size() + 10);
    EXPECT_EQ(end, start + 9);
    struct stat st;
    EXPECT_NE(stat(dir.At("op/tarvtemp").c_str(), &st), 0) << "no temporary file is left";
    ASSERT_EQ(amChunkDataSet(p.c_str(), "AAAA", nullptr, 0), 0);
    ASSERT_EQ(Get(p, "AAAA", &v), 0);
    EXPECT_TRUE(v.empty());
}

TEST_F(AmChunkData, LookupIsByteWiseFromTheStart) {
    // The tag's letters inside the first chunk's data are found first.
    std::string p = Put(Cat({Chunk("XXXX", {'T', 'A', 'G', '1', 0, 0, 0, 1, 0x55}), Chunk("TAG1", {7})}));
    Bytes v;
    ASSERT_EQ(Get(p, "TAG1", &v), 0);
    EXPECT_EQ(v, (Bytes{0x55}));
    EXPECT_EQ(Get(p, "NONE", &v), -3);
    // A shorter tag compares as text: "AB" matches the bytes A, B, 0.
    p = Put(Chunk(std::string("AB\0\0", 4).c_str(), {3}));
    ASSERT_EQ(Get(p, "AB", &v), 0);
    EXPECT_EQ(v, (Bytes{3}));
}

struct CutCase {
    size_t keep;  // bytes of the file kept
    int get, set;
};

TEST_F(AmChunkData, CutShortFilesAndTheBufferLimit) {
    const Bytes whole = Cat({Chunk("AAAA", {1}), Chunk("TAIL", {1, 2, 3, 4})});
    const CutCase cases[] = {
        {whole.size() - 4 - 2, -3, -5},  // ends inside the tag's length field
        {whole.size() - 2, -5, -5},      // ends inside the data
        {9, -3, 0},                      // the tag is not there at all: appended
    };
    for (const auto& c : cases) {
        std::string p = Put(Bytes(whole.begin(), whole.begin() + static_cast<long>(c.keep)));
        Bytes v;
        EXPECT_EQ(Get(p, "TAIL", &v), c.get) << c.keep;
        const Bytes before = ReadFile(p);
        EXPECT_EQ(amChunkDataSet(p.c_str(), "TAIL", "z", 1), c.set) << c.keep;
        if (c.set != 0) {
            EXPECT_EQ(ReadFile(p), before) << "a failed set leaves the file as it was";
        }
    }
    std::string p = Put(Chunk("BIGV", Bytes(100, 7)));
    Bytes v;
    EXPECT_EQ(Get(p, "BIGV", &v, 99), -5) << "a stored length larger than the buffer";
    EXPECT_EQ(Get(p, "BIGV", &v, 100), 0);
    p = Put(Chunk("HUGE", Bytes(kAmChunkDataMax + 1, 1)));
    EXPECT_EQ(amChunkDataSet(p.c_str(), "HUGE", "x", 1), -5) << "more than the replace buffer holds";
    Bytes big(kAmChunkDataMax + 1, 2);
    EXPECT_EQ(amChunkDataSet(p.c_str(), "NEWV", big.data(), static_cast<uint32_t>(big.size())), -1);
    EXPECT_EQ(amChunkDataSet(dir.At("absent").c_str(), "NEWV", "x", 1), -2) << "files are created first";
}

TEST_F(AmChunkData, CreateDeleteAndDirectories) {
    std::string p = dir.At("fresh/sub.chk");
    EXPECT_EQ(amChunkDataCheckFile(p.c_str()), -2);
    ASSERT_EQ(amChunkDataCreateFile(p.c_str()), 0) << "makes the directory";
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(amChunkDataCreateFile(p.c_str()), -2) << "an existing file";
    ASSERT_EQ(amChunkDataSet(p.c_str(), "ONE1", "1", 1), 0);
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "a rewrite keeps the permissions";
    EXPECT_EQ(amChunkDataDeleteFile(p.c_str()), 0);
    EXPECT_EQ(amChunkDataDeleteFile(p.c_str()), -2);
    // A path with shell characters is only ever a path.
    std::string odd = dir.At("a b;touch x/$(y).chk");
    ASSERT_EQ(amChunkDataCreateFile(odd.c_str()), 0);
    EXPECT_EQ(amChunkDataDeleteFile(odd.c_str()), 0);

    char d[kAmChunkDataPathMax];
    EXPECT_EQ(amChunkDataGetDirectoryPath("a/b/c", d), 0);
    EXPECT_STREQ(d, "a/b");
    EXPECT_EQ(amChunkDataGetDirectoryPath("abc", d), -1);
    EXPECT_STREQ(d, "");
    EXPECT_EQ(amChunkDataGetDirectoryPath("/x", d), 0);
    EXPECT_STREQ(d, "");
    EXPECT_EQ(amChunkDataGetDirectoryPath(nullptr, d), -6);
    EXPECT_EQ(amChunkDataGetDirectoryPath("a/b", nullptr), -6);
}

TEST_F(AmChunkData, AFileWithoutADirectoryPartIsRewrittenWhereItIs) {
    ASSERT_TRUE(dir.Enter("."));
    ASSERT_EQ(amChunkDataCreateFile("here.chk"), 0);
    ASSERT_EQ(amChunkDataSet("here.chk", "TAGX", "ab", 2), 0);
    ASSERT_EQ(amChunkDataSet("here.chk", "TAGX", "c", 1), 0);
    EXPECT_EQ(ReadFile(dir.At("here.chk")), Chunk("TAGX", {'c'}));
}

}  // namespace
