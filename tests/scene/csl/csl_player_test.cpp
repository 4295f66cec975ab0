// ZeroZedozo tracks, the matrix stack and the player: looping tracks, integer truncation,
// colour segments, frame advance with loop counts and both directions, visibility inheritance
// and the corners of a cast.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/csl_player.h"
#include "tests/scene/csl/csl_fixture.h"

namespace {

using namespace ZeroZedozo;

// A track of the given keys read back from a block (the readers fill the key arrays).
template <class Track>
struct TrackOf {
    // Lays the track out as the readers expect it: the loop byte, a 16-bit key count with the low
    // byte first, then 17 bytes a key: code (1), value (4), frame (4) and slopes (8). A change to
    // the track format has to be repeated here.
    explicit TrackOf(const DblkTrack& t) {
        std::vector<uint8_t> payload;
        payload.push_back(t.loop);
        const uint16_t n = static_cast<uint16_t>(t.keys.size());
        payload.push_back(static_cast<uint8_t>(n));
        payload.push_back(static_cast<uint8_t>(n >> 8));
        for (const DblkKey& k : t.keys) {
            payload.push_back(static_cast<uint8_t>(k.code));
            payload.insert(payload.end(), k.value, k.value + 4);
            const uint8_t* f = reinterpret_cast<const uint8_t*>(&k.frame);
            payload.insert(payload.end(), f, f + 4);
            const uint8_t* s = reinterpret_cast<const uint8_t*>(&k.startSlope);
            // Eight bytes are copied from startSlope on, so the layout of DblkKey from that field
            // onwards matters.
            payload.insert(payload.end(), s, s + 8);
        }
        bytes = WriteDblk("TRCK", payload);
        CDirectDataBlock b;
        EXPECT_TRUE(b.Attach(bytes.data(), bytes.size()));
        EXPECT_TRUE(track.ReadFromBlock(&b));
    }
    // Declared before the track, so the track is destroyed first and the bytes it was read from
    // outlast it.
    std::vector<uint8_t> bytes;
    Track track;
};

TEST(ZzTrack, LoopedTrackWrapsPastItsLastKey) {
    DblkTrack t;
    t.loop = 1;
    t.keys = {DblkFloatKey(10, 0.0f), DblkFloatKey(40, 30.0f)};
    TrackOf<CKeyFrameFloat> f(t);
    float v = -1;
    // The keys span 40 - 10 = 30 frames, so frame 45 wraps to 15. That is 5 of 30 frames into the
    // segment, and the value runs from 0 to 30, giving 5.
    ASSERT_TRUE(f.track.CalcFrame(&v, 45.0f));
    EXPECT_FLOAT_EQ(v, 5.0f);  // read at frame 15
    ASSERT_TRUE(f.track.CalcFrame(&v, 5.0f));
    EXPECT_EQ(v, 0.0f);  // before the first key
    // Keys on one frame cannot loop: read as not looped, no division by zero.
    t.keys = {DblkFloatKey(10, 1.0f), DblkFloatKey(10, 2.0f)};
    // The loop flag is still set from above. Frame 50 lies past both keys, so the last one's value
    // is held.
    TrackOf<CKeyFrameFloat> same(t);
    ASSERT_TRUE(same.track.CalcFrame(&v, 50.0f));
    EXPECT_EQ(v, 2.0f);
    DblkTrack none;
    TrackOf<CKeyFrameFloat> empty(none);
    // The 9 is a marker: a track without keys returns false and must leave the output untouched.
    v = 9;
    EXPECT_FALSE(empty.track.CalcFrame(&v, 1.0f));
    EXPECT_EQ(v, 9.0f);
}

TEST(ZzTrack, IntegersTruncateAndColourCodesChoose) {
    DblkTrack t;
    t.keys = {DblkIntKey(0, 0), DblkIntKey(4, 3)};
    TrackOf<CKeyFrameInt> i(t);
    // Between the keys the value is 3 * f / 4: 0.75, 1.5 and 2.25 at frames 1 to 3, cut to 0, 1
    // and 2. Frame 5 is past the last key and keeps its 3.
    const int32_t want[] = {0, 0, 1, 2, 3, 3};
    for (int f = 0; f < 6; ++f) {
        int32_t v = -1;
        ASSERT_TRUE(i.track.CalcFrame(&v, static_cast<float>(f)));
        EXPECT_EQ(v, want[f]) << f;
    }
    DblkTrack c;
    c.keys = {DblkColorKey(0, 0, 0, 0, 0, 3), DblkColorKey(10, 200, 100, 50, 250, 1), DblkColorKey(20, 0, 0, 0, 0)};
    TrackOf<CKeyFrameColor> col(c);
    TCOLOR v;
    ASSERT_TRUE(col.track.CalcFrame(&v, 5.0f));
    // Code 3 does not end the search for a colour: the next segment (10 to 20) reads at 5.
    EXPECT_EQ(v.r, 300 & 0xFF);  // 200 + (0 - 200) * -5 / 10, cut to 8 bits
    // Halfway from key 10 to key 20, red falls from 200 to 100 and alpha from 250 to 125.
    ASSERT_TRUE(col.track.CalcFrame(&v, 15.0f));
    EXPECT_EQ(v.r, 100);
    EXPECT_EQ(v.a, 125);
}

TEST(ZzMath, MatrixStackAndHelpers) {
    CMatrixStack m;
    m.Initialize();
    // A turn of 90 degrees takes (1, 0) to (0, -1), which fixes the sign of the rotation.
    m.Rotate(90);
    TMATRIX cur;
    m.GetCurrent(&cur);
    TPOINTF p = {1, 0};
    PointMultiply(&p, &cur);
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, -1.0f, 1e-5f);
    // Pushes stop counting at depth 32 and pops at 0, so unbalanced calls cannot drive the depth
    // out of range.
    for (int i = 0; i < 40; ++i) m.Push();
    EXPECT_EQ(m.m_depth, 32);
    for (int i = 0; i < 40; ++i) m.Pop();
    EXPECT_EQ(m.m_depth, 0);
    // The rotation above left full[0][0] near 0, so the 1 read below shows that Restore brought
    // back an unrotated matrix, opaque and visible.
    m.Restore();
    m.GetCurrent(&cur);
    EXPECT_EQ(cur.full[0][0], 1.0f);
    EXPECT_EQ(cur.color.a, 255);
    EXPECT_TRUE(cur.visible);
    TCOLOR a = {255, 128, 7, 0}, b = {9, 128, 255, 200}, out;
    // Channels are multiplied as fractions of 255: 128 * 128 / 255 is 64.25 and gives 64, while
    // 255 leaves the other factor unchanged and 0 clears it.
    ColorCharacter(&out, &a, &b);
    EXPECT_EQ(out.r, 9);
    EXPECT_EQ(out.g, 64);
    EXPECT_EQ(out.b, 7);
    EXPECT_EQ(out.a, 0);
    // Position 0 of 10 gives the fourth argument and position 10 the third, so the end value is
    // passed before the start value.
    EXPECT_FLOAT_EQ(CalcHermite(0, 10, 5, 1, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(CalcHermite(10, 10, 5, 1, 0, 0), 5.0f);
}

class ZzPlayer : public ::testing::Test {
protected:
    // The blocks are made first and kept in members, because the scene and the crops are built on
    // their memory. The player is handed raw pointers and owns neither. The assertion at the end
    // leaves only this helper, not the test that called it.
    void Load(const DblkScene& s) {
        m_sceneBlock.reset(new BlockCopy(WriteDblkScene(s)));
        m_cropBlock.reset(new BlockCopy(WriteDblkTexCrops(OneCropList())));
        m_scene.reset(new CScene(m_sceneBlock->data(), m_sceneBlock->size()));
        m_crops.reset(new CTexCrops(m_cropBlock->data(), m_cropBlock->size()));
        m_player.SetTexCrops(m_crops.get());
        m_player.SetScene(m_scene.get());
        ASSERT_TRUE(m_player.InitializeScene());
    }
    // Members are destroyed in reverse order: the player goes first, then the crops and the scene,
    // and the blocks under them last. Keep the order of these declarations.
    std::unique_ptr<BlockCopy> m_sceneBlock, m_cropBlock;
    std::unique_ptr<CScene> m_scene;
    std::unique_ptr<CTexCrops> m_crops;
    CSpritePlayer m_player;
};

TEST_F(ZzPlayer, LoopCountsAndDirections) {
    Load(OneCastScene(0, 0, 8, 8, 60));
    // A count of 3 means three passes of 60 frames, so there are two wraps and then a stop at
    // frame 60. That takes 180 steps; the remaining ones must not move the frame. Afterwards
    // looping is off and the count is used up.
    m_player.SetLoopCount(3);
    int wraps = 0;
    float last = 0;
    for (int i = 0; i < 200; ++i) {
        m_player.NextFrame(1.0f);
        if (m_player.GetFrame() < last) ++wraps;
        last = m_player.GetFrame();
    }
    EXPECT_EQ(wraps, 2);
    EXPECT_EQ(m_player.GetFrame(), 60.0f);
    EXPECT_FALSE(m_player.IsLoop());
    EXPECT_EQ(m_player.GetLoopCount(), 0);

    m_player.SetLoop(true);
    m_player.SetFrame(60.5f);
    // 60.5 + 1 = 61.5 passes the end by 1.5, and that remainder is kept. Running backwards, 0.5 -
    // 1 = -0.5 becomes 59.5 in the same way.
    m_player.NextFrame(1.0f);
    EXPECT_FLOAT_EQ(m_player.GetFrame(), 1.5f);
    m_player.SetSpeed(-1);
    m_player.SetFrame(0.5f);
    m_player.NextFrame(1.0f);
    EXPECT_FLOAT_EQ(m_player.GetFrame(), 59.5f);
    m_player.SetLoop(false);
    m_player.SetFrame(0.5f);
    // With looping off the same step stops at frame 0 instead of wrapping.
    m_player.NextFrame(1.0f);
    EXPECT_EQ(m_player.GetFrame(), 0.0f);
    // A count of 1 is a single pass and so turns looping off; from 2 on it is on.
    m_player.SetLoopCount(1);
    EXPECT_FALSE(m_player.IsLoop());
    m_player.SetLoopCount(2);
    EXPECT_TRUE(m_player.IsLoop());
}

TEST_F(ZzPlayer, ABankPastTheScenePlaysNothing) {
    Load(OneCastScene(5, 6, 8, 8));
    ASSERT_TRUE(m_player.CalcScene(false));
    // Copied by value before the bank changes, so the later comparison does not read the same
    // queue entry twice.
    const TPOINTF before = m_player.GetDrawQueue(0)->point[0];
    // The scene has bank 0 only. Time still runs on, from 3 to 4, and CalcScene still reports
    // success; it is ProcessFamily that returns false.
    m_player.SetAnimBankNo(1);
    m_player.SetFrame(3);
    m_player.NextFrame(1);
    EXPECT_EQ(m_player.GetFrame(), 4.0f);
    EXPECT_TRUE(m_player.CalcScene(false));
    EXPECT_EQ(m_player.GetDrawQueue(0)->point[0].x, before.x);  // the queue is left as it was
    EXPECT_FALSE(m_player.ProcessFamily(m_scene->GetFamily(0), 0, false));
}

TEST_F(ZzPlayer, CornersColoursAndCrops) {
    DblkScene s = OneCastScene(100, 50, 40, 20);
    // The pivot is the middle of the 40 x 20 face. Corners run from -20 to 20 along x, doubled to
    // -40 to 40, and from -10 to 10 along y. Moved to (100, 50) that gives x 60 to 140 and y 40 to
    // 60.
    s.families[0].casts[0].pivotX = 20;
    s.families[0].casts[0].pivotY = 10;
    s.banks[0].motions[0].tracks[kDblkScaleX].keys = {DblkFloatKey(0, 2)};
    s.banks[0].motions[0].tracks[kDblkVertex0 + 1].keys = {DblkColorKey(0, 255, 0, 0, 255)};
    Load(s);
    ASSERT_TRUE(m_player.CalcScene(false));
    const DrawQueue* e = m_player.GetDrawQueue(0);
    ASSERT_TRUE(e->used && e->visible);
    // Pivot at the origin, scaled twice along x, at (100, 50): corners about the position.
    const float want[4][2] = {{60, 40}, {140, 40}, {60, 60}, {140, 60}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(e->point[k].x, want[k][0]) << k;
        EXPECT_FLOAT_EQ(e->point[k].y, want[k][1]) << k;
    }
    // Vertex colour 1 (bottom-left in face order) is corner 2 of the queue.
    EXPECT_EQ(e->vertexColor[2].g, 0);
    EXPECT_EQ(e->vertexColor[1].g, 255);
    // This is the position of picture 3 in the crop lists, not the picture's own ID.
    EXPECT_EQ(e->texture, 0);
    EXPECT_EQ(e->crop.right, 1.0f);
}

TEST_F(ZzPlayer, ChildrenInheritVisibilityOnlyWhenAsked) {
    DblkScene s = OneCastScene(0, 0, 8, 8);
    DblkFamily& f = s.families[0];
    // Casts 1 and 2 become children of cast 0: it names 1 as its child, and 1 names 2 as its
    // sibling. Only cast 1 carries the inherit flag.
    f.casts[0].child = 1;
    for (int i = 0; i < 2; ++i) {
        DblkCast c = f.casts[0];
        // Each child needs its own matrix index, face and motion, or the scene check would leave
        // the whole scene empty. The child index copied from cast 0 has to be cleared as well.
        c.matrixIndex = 2 + i;
        c.child = -1;
        c.sibling = i == 0 ? 2 : -1;
        c.flags = i == 0 ? kCastInheritVisible : 0;
        c.faceMatrixIndex = 20 + i;
        f.casts.push_back(c);
        DblkFace face = f.faces[0];
        face.matrixIndex = 20 + i;
        f.faces.push_back(face);
        DblkMotion m = s.banks[0].motions[0];
        m.id = 2 + i;
        s.banks[0].motions.push_back(m);
    }
    // Set after the loop on purpose: the children's motions are copies of this one and would
    // otherwise carry the hide key themselves, which would hide cast 2 too.
    s.banks[0].motions[0].tracks[kDblkHide].keys = {DblkIntKey(0, 1)};  // the parent hidden
    Load(s);
    ASSERT_TRUE(m_player.CalcScene(false));
    EXPECT_FALSE(m_player.GetDrawQueue(0)->visible);
    EXPECT_FALSE(m_player.GetDrawQueue(1)->visible);  // inherits the hidden parent
    EXPECT_TRUE(m_player.GetDrawQueue(2)->visible);
}

}  // namespace
