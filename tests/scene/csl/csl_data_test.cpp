// ZeroZedozo blocks and data: the head's limits, strings, faces, banks, crops and the scene
// check that leaves an unplayable scene empty.
#include <gtest/gtest.h>

#include "scene/csl_data.h"
#include "tests/scene/csl/csl_fixture.h"

namespace {

using namespace ZeroZedozo;

// Builds a bare 16-byte head: "DBLK" at 0, the four-letter tag at 4, zeros at 8 and the payload
// size at 12. No payload follows, so a caller that states a size has to grow the vector itself.
std::vector<uint8_t> Head(const char* tag, int32_t size) {
    std::vector<uint8_t> b(16, 0);
    memcpy(&b[0], "DBLK", 4);
    memcpy(&b[4], tag, 4);
    memcpy(&b[12], &size, 4);
    return b;
}

// The largest payload accepted is 0x1000000 bytes, that size included. One byte more is refused
// even though the memory is long enough, which separates this limit from the check against the
// memory.
TEST(ZzBlock, PayloadSizeLimits) {
    struct Case {
        int32_t size;
        size_t memory;
        bool ok;
    } cases[] = {
        {0x1000000, 16 + 0x1000000, true},
        {0x1000001, 16 + 0x1000001, false},
        {100, 16 + 99, false},  // longer than the memory holding it
        {-1, 64, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = Head("SCNE", c.size);
        b.resize(c.memory, 0);
        CDirectDataBlock block;
        EXPECT_EQ(block.Attach(b.data(), b.size()), c.ok) << c.size;
        int32_t v = 7;
        // After a refused Attach the block must act as empty, so that a caller who ignores the
        // result still reads nothing.
        if (!c.ok) {
            EXPECT_FALSE(block.ReadInt(&v)) << c.size;
        }
    }
    // A size of 0 fits the 16 bytes exactly, so the spoiled first letter is the one thing left to
    // refuse.
    std::vector<uint8_t> bad = Head("SCNE", 0);
    bad[0] = 'X';
    CDirectDataBlock block;
    EXPECT_FALSE(block.Attach(bad.data(), bad.size()));
}

TEST(ZzBlock, StringsAndLimitedReads) {
    std::vector<uint8_t> payload;
    DblkPutString(payload, "");
    DblkPutString(payload, "abcdef");
    payload.push_back(1);
    payload.push_back(2);
    const std::vector<uint8_t> bytes = WriteDblk("TEST", payload);
    CDirectDataBlock b;
    ASSERT_TRUE(b.Attach(const_cast<uint8_t*>(bytes.data()), bytes.size()));
    char* s = nullptr;
    // The call succeeds yet hands back null for an empty string, so users of the pointer have to
    // expect null after a true result.
    ASSERT_TRUE(b.ReadStringAlloc(&s));
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(b.GetPosition(), 4);  // an empty string takes its four bytes
    char small[4];
    ASSERT_TRUE(b.ReadString(small, sizeof small));
    EXPECT_STREQ(small, "abc");  // cut to the buffer, the rest passed over
    uint8_t two[4];
    // ReadEx gives all or nothing: four bytes are asked for and two remain, so it returns 0. It
    // must also leave the position alone, because the Read after it still finds both bytes.
    EXPECT_EQ(b.ReadEx(two, 1, 4), 0u);  // past the limit: nothing
    EXPECT_EQ(b.Read(two, 1, 4), 2u);    // what is left
    EXPECT_TRUE(b.IsEof());
}

TEST(ZzScene, FacesBanksAndCropsReadAsStored) {
    DblkScene s = OneCastScene(10, 20, 64, 32);
    s.families[0].faces[0].firstDrawFlags = 0x11;
    s.families[0].faces[0].drawFlags = 0x400;
    s.families[0].faces[0].fontText = "hi";
    // A stored end frame of 0 is not kept as it is: the bank reports 300 frames further down.
    s.banks[0].endFrame = 0;
    BlockCopy block(WriteDblkScene(s));
    CScene scene(block.data(), block.size());
    ASSERT_EQ(scene.GetFamilyCount(), 1);
    const CFace* face = scene.GetFamily(0)->GetFaceList()->GetFace(0);
    EXPECT_EQ(face->m_drawFlags, 0x400);  // the second field is the one kept
    EXPECT_STREQ(face->GetFontText(), "hi");
    // The fixture sets no font name, and a name that was not set comes back as null, not as an
    // empty string.
    EXPECT_EQ(face->GetFontName(), nullptr);
    EXPECT_EQ(scene.GetAnimBank(0)->GetEndFrame(), 300);
    EXPECT_EQ(scene.GetAnimBank(1), nullptr);
    EXPECT_EQ(scene.GetFamily(-1), nullptr);

    BlockCopy crops(WriteDblkTexCrops(OneCropList()));
    CTexCrops tc(crops.data(), crops.size());
    ASSERT_EQ(tc.GetCount(), 1);
    // GetTextureID turns a picture ID into a position in the crop lists: picture 3 is in list 0,
    // and an unknown ID gives -1.
    EXPECT_EQ(tc.GetTextureID(3), 0);
    EXPECT_EQ(tc.GetTextureID(4), -1);
    EXPECT_STREQ(tc.GetCropList(0)->GetTextureName(), "sprite.dds");
    EXPECT_NE(tc.GetCropList(0)->GetCropFromID(9), nullptr);
    EXPECT_EQ(tc.GetCropList(0)->GetCropFromID(8), nullptr);
    // Each block read as the other kind gives an empty object.
    CScene wrong(crops.data(), crops.size());
    EXPECT_EQ(wrong.GetFamilyCount(), 0);
    CTexCrops wrongCrops(block.data(), block.size());
    EXPECT_EQ(wrongCrops.GetCount(), 0);
}

// Each spoiler breaks one rule of an otherwise playable scene, so a failure points at that rule.
// The lambdas capture nothing, which lets them convert to the plain function pointer in the table.
TEST(ZzScene, UnplayableScenesAreEmpty) {
    struct Case {
        const char* what;
        void (*spoil)(DblkScene&);
    } cases[] = {
        {"a cycle of siblings",
         [](DblkScene& s) {
             // Casts 0 and 1 name each other as sibling, so a walk along the siblings would not
             // end. The second cast gets its own motion, id 2, so that the bank check has nothing
             // to object to and the cycle alone spoils the scene.
             DblkCast second = s.families[0].casts[0];
             second.matrixIndex = 2;
             second.sibling = 0;
             s.families[0].casts[0].sibling = 1;
             s.families[0].casts.push_back(second);
             DblkMotion m = s.banks[0].motions[0];
             m.id = 2;
             s.banks[0].motions.push_back(m);
         }},
        {"a child index past the list", [](DblkScene& s) { s.families[0].casts[0].child = 5; }},
        {"a face no cast names", [](DblkScene& s) { s.families[0].casts[0].faceMatrixIndex = 8; }},
        {"a bank without the cast's motion", [](DblkScene& s) { s.banks[0].motions[0].id = 4; }},
        {"a family without casts", [](DblkScene& s) { s.families[0].casts.clear(); }},
        {"more faces than casts", [](DblkScene& s) { s.families[0].faces.push_back(s.families[0].faces[0]); }},
        {"children 33 deep",
         [](DblkScene& s) {
             // Each round hangs a new cast under the last one. The child index is the list's size
             // before the push, which is the place the new cast will take. Cast 0 has a child
             // after the first round, so the copy's child is set back to -1. Each cast also gets a
             // motion, which leaves the depth as the one fault: 34 casts in a chain.
             DblkFamily& f = s.families[0];
             for (int i = 1; i <= 33; ++i) {
                 DblkCast c = f.casts[0];
                 c.matrixIndex = 100 + i;
                 c.child = -1;
                 f.casts.back().child = static_cast<int32_t>(f.casts.size());
                 f.casts.push_back(c);
                 DblkMotion m = s.banks[0].motions[0];
                 m.id = 100 + i;
                 s.banks[0].motions.push_back(m);
             }
         }},
    };
    for (const Case& c : cases) {
        DblkScene s = OneCastScene(0, 0, 8, 8);
        c.spoil(s);
        BlockCopy block(WriteDblkScene(s));
        CScene scene(block.data(), block.size());
        // The scene is dropped as a whole: families and banks both count 0, even where only one of
        // the two was spoiled.
        EXPECT_EQ(scene.GetFamilyCount(), 0) << c.what;
        EXPECT_EQ(scene.GetAnimBankCount(), 0) << c.what;
    }
    // 32 levels are fine.
    DblkScene deep = OneCastScene(0, 0, 8, 8);
    // 31 rounds on top of the first cast make a chain of 32, the deepest one expected to load.
    for (int i = 1; i < 32; ++i) {
        DblkCast c = deep.families[0].casts[0];
        c.matrixIndex = 100 + i;
        c.child = -1;
        deep.families[0].casts.back().child = static_cast<int32_t>(deep.families[0].casts.size());
        deep.families[0].casts.push_back(c);
        DblkMotion m = deep.banks[0].motions[0];
        m.id = 100 + i;
        deep.banks[0].motions.push_back(m);
    }
    BlockCopy block(WriteDblkScene(deep));
    CScene scene(block.data(), block.size());
    EXPECT_EQ(scene.GetFamilyCount(), 1);
}

TEST(ZzScene, CountsTheBytesCannotHoldAreRefused) {
    std::vector<uint8_t> payload = {0xFF, 0xFF, 1, 0, 0, 0};  // 65,535 families in six bytes
    BlockCopy block(WriteDblk("SCNE", payload));
    CScene scene(block.data(), block.size());
    EXPECT_EQ(scene.GetFamilyCount(), 0);
    EXPECT_EQ(scene.m_pFamilies, nullptr);  // refused before anything was built
}

}  // namespace
