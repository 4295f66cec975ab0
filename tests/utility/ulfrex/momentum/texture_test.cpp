// Texture commands: the list animations' timing, sprite-sheet cells, the easy runs over cells
// and surfaces, and the texture set, played on writer-made effects.
#include <set>

#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "utility/ulfrex/momentum/ufm_texture_pattern_animation_easy.h"
#include "utility/ulfrex/momentum/ufm_texture_set.h"
#include "utility/ulfrex/momentum/ufm_timed_list_animation.h"

namespace {

// These go where a command's id goes in Mom, so each must equal the id its command is registered
// under; an id changed there has to be changed here too.
constexpr unsigned kSurfaceAnimation = 250, kPatternAnimation = 251, kSurfaceEasy = 253, kPatternEasy = 254,
                   kListAnimation = 255, kTextureSet = 256;

// A list animation's block: its entries (the values after the duration), loop and start mode.
UbBlock ListBlock(const std::vector<UbBlock>& entries, uint32_t loop = 0, uint32_t startMode = 0) {
    // The entries are linked in, not written inline, and the two words follow the link. The order
    // of the chained calls is the layout of the block.
    return UbBlock().Link(UbEntryList(entries)).U32(loop).U32(startMode);
}
// How many words follow the duration depends on the command: one for a list animation (texture),
// two for a surface animation (texture, surface), five for a pattern animation (texture, surface,
// columns, rows, cell).
UbBlock Entry(float duration, std::initializer_list<int32_t> words) {
    UbBlock b;
    b.F32(duration);
    for (int32_t w : words) b.I32(w);
    return b;
}

using TextureCommands = MomTest;

// The durations 2 and 3 put entry 0 on counters 0 and 1 and entry 1 on counters 2 to 4. At counter
// 5 a list without loop ends and leaves the last texture on the node, while a looping one starts
// again with entry 0 and reaches entry 1 again at counter 7.
TEST_F(TextureCommands, ListEntriesShowForTheirDurationsThenEndOrLoop) {
    struct Case {
        uint32_t loop;
        std::vector<int> textures;  // by counter 0, 1, ...
        bool ends;
    };
    const Case cases[] = {
        {0, {0, 0, 1, 1, 1, 1, 1, 1}, true},
        {1, {0, 0, 1, 1, 1, 0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        // The last argument gives the surface count of each texture, so {1, 1} makes textures 0
        // and 1 with one surface each.
        Play({Mom(kListAnimation, ListBlock({Entry(2, {0}), Entry(3, {1})}, c.loop))}, 8, {1, 1});
        // The frame runs before the check, so f is the counter of the frame just played, starting
        // at 0.
        for (size_t f = 0; f < c.textures.size(); ++f) {
            Frame();
            EXPECT_EQ(Node()->texture, Texture(c.textures[f])) << "loop " << c.loop << " counter " << f;
        }
        EXPECT_EQ(Command<_ufmTimedListAnimation>()->IsEnded(), c.ends) << c.loop;
        EXPECT_FALSE(Command()->IsFailed());
    }
}

TEST_F(TextureCommands, ALargeStepPassesSeveralEntriesInOneCall) {
    Play({Mom(kListAnimation, ListBlock({Entry(1, {0}), Entry(1, {1}), Entry(1, {2}), Entry(5, {0})}))}, 8, {1, 1, 1});
    // The first call still works at counter 0, however large its step is, so entry 0 shows.
    Frame(3.5f);
    EXPECT_EQ(Node()->texture, Texture(0));
    Frame(1.0f);  // the 3.5 of the first frame is consumed now: counter 3.5 lies in entry 3
    // The entries begin at 0, 1, 2 and 3, and the last lasts until 8. Entries 0 and 3 both show
    // texture 0, so the index has to be checked, not the texture.
    EXPECT_EQ(Command<_ufmTimedListAnimation>()->m_index, 3);
}

// With loop set, a list whose entries use up no time could go round without end inside one call.
// The command has to notice that and fail, or this test would hang.
TEST_F(TextureCommands, ListsThatCannotMoveTheirTimeFailInsteadOfLoopingForEver) {
    // Durations of 0, of below 0 (counted as 0) and too small to count against the pending time.
    const float durations[] = {0.0f, -1.0f, 1e-30f};
    // 1 - 1e-30 is still 1 in a float, so the smallest duration is positive and yet takes nothing
    // off the pending time.
    for (float d : durations) {
        Play({Mom(kListAnimation, ListBlock({Entry(d, {0}), Entry(d, {1})}, 1))}, 8, {1, 1});
        // Two frames are needed because the step of the first is consumed by the second call.
        Frame();
        Frame();
        EXPECT_TRUE(Command()->IsFailed()) << d;
    }
    // An entry whose texture is missing fails; a later good one in the same call recovers.
    Play({Mom(kListAnimation, ListBlock({Entry(1, {0}), Entry(0, {7}), Entry(4, {1})}))}, 8, {1, 1});
    // At counter 1, in the second frame, entry 0 is used up. Entry 1 has no length and asks for
    // texture 7, which does not exist; entry 2 follows in the same call, shows texture 1 and
    // clears the failure.
    Frame();
    Frame();
    EXPECT_FALSE(Command()->IsFailed());
    EXPECT_EQ(Node()->texture, Texture(1));
}

// Cells are numbered along the rows: the column is cell % columns and the row is cell / columns.
// Cell 6 of a 4 by 4 sheet is column 2, row 1, hence U from 2/4 to 3/4 and V from 1/4 to 2/4.
TEST_F(TextureCommands, PatternCellsMapOntoTheirSheet) {
    struct Case {
        int32_t columns, rows, cell;
        // Left, top, right and bottom, in the order of the node's uv array.
        float rect[4];
    };
    const Case cases[] = {
        {4, 4, 6, {0.5f, 0.25f, 0.75f, 0.5f}},
        {4, 0, 6, {0.5f, 0.25f, 0.75f, 0.5f}},   // rows as the columns
        {0, 0, 0, {0.0f, 0.0f, 1.0f, 1.0f}},     // no sheet: the whole texture
        {2, -3, 1, {0.5f, 0.0f, 1.0f, 1.0f}},    // rows below 1 count as 1
        {4, 2, 7, {0.75f, 0.5f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // The entry names texture 0 and surface 1, so the texture needs two surfaces; the surface
        // check below shows that the sheet words do not displace the surface.
        Play({Mom(kPatternAnimation, ListBlock({Entry(10, {0, 1, c.columns, c.rows, c.cell})}))}, 8, {2});
        Frame();
        // Exact comparison works here because the edges are halves and quarters, which a float
        // holds without rounding.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Node()->uv[i], c.rect[i]) << c.columns << "x" << c.rows << " cell " << c.cell;
        EXPECT_EQ(Node()->surface, 1);
    }
}

// Cell 5 of the 4 by 4 sheet is column 1, so U starts at 0.25 while the entry lasts. At counter 2
// the list is over and no longer sets a cell: the UVs are the full 0 to 1 again, but the texture
// stays attached.
TEST_F(TextureCommands, APatternListThatEndedLeavesTheWholeSurface) {
    Play({Mom(kPatternAnimation, ListBlock({Entry(2, {0, 0, 4, 4, 5})}))}, 8, {1});
    Frame();
    EXPECT_EQ(Node()->uv[0], 0.25f);
    Frame();
    Frame();
    EXPECT_EQ(Node()->uv[0], 0.0f);
    EXPECT_EQ(Node()->uv[2], 1.0f);
    EXPECT_EQ(Node()->texture, Texture(0));
}

TEST_F(TextureCommands, SurfaceEntriesBeyondTheTextureFail) {
    // A texture of two surfaces has surfaces 0 and 1, so 2 is the first index to fail and the 1
    // played next is the last to work.
    Play({Mom(kSurfaceAnimation, ListBlock({Entry(5, {0, 2})}))}, 8, {2});
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
    Play({Mom(kSurfaceAnimation, ListBlock({Entry(5, {0, 1})}))}, 8, {2});
    Frame();
    EXPECT_FALSE(Command()->IsFailed());
    EXPECT_EQ(Node()->calls, "attach,attach,surface");  // the leaf's own attach first
}

// frames is the time of one cell. The words are not in the order of the parameters: surface is
// written before start and end, and startMode comes last.
UbBlock PatternEasy(float frames, int32_t columns, int32_t rows, int32_t start, int32_t end, uint32_t loop,
                    uint32_t direction, uint32_t startMode = 0, uint32_t surface = 0) {
    return UbBlock().F32(frames).I32(columns).I32(rows).U32(0).U32(surface).I32(start).I32(end).U32(loop).U32(direction).U32(
        startMode);
}

// Direction 0 counts up and 1 counts down, and both wrap at the ends of the sheet. On 16 cells, 14
// to 2 upwards is 14, 15, 0, 1, 2, a run of five cells, not a run through the twelve in between.
TEST_F(TextureCommands, PatternRunsStepThroughTheirCellsInEveryMode) {
    struct Case {
        int32_t start, end;
        uint32_t loop, direction;
        std::vector<int> cells;  // by frame; -1: ended
    };
    // A run that does not loop ends in the frame after its last cell. A run whose start equals its
    // end holds its cell and never gets the ended flag in the four frames played, and neither does
    // one with an undefined direction.
    const Case cases[] = {
        {14, 2, 0, 0, {14, 15, 0, 1, 2, -1}},
        {14, 2, 1, 0, {14, 15, 0, 1, 2, 14, 15}},
        {2, 14, 0, 1, {2, 1, 0, 15, 14, -1}},
        {3, 6, 0, 0, {3, 4, 5, 6, -1}},
        {6, 3, 0, 1, {6, 5, 4, 3, -1}},
        {5, 5, 0, 0, {5, 5, 5, 5}},
        {5, 9, 0, 7, {5, 5, 5}},  // a direction the data does not define: fixed
    };
    for (const Case& c : cases) {
        Play({Mom(kPatternEasy, PatternEasy(1, 4, 4, c.start, c.end, c.loop, c.direction))}, 8, {1});
        for (size_t f = 0; f < c.cells.size(); ++f) {
            Frame();
            auto* run = Command<_ufmTexturePatternAnimationEasy>();
            const bool ended = run->m_state & kUfmAnimationEnded;
            // Once the run has ended its cell is not compared: -1 stands for the flag alone.
            EXPECT_EQ(ended ? -1 : run->m_cell, c.cells[f]) << c.start << "->" << c.end << " frame " << f;
        }
    }
}

// At one frame a cell, a first step of 3.5 already lands on cell 3, unlike the list animation,
// which takes up that step a frame later. A first step equal to the cell's time does not move the
// run, which is why the runs above show their start cell first.
TEST_F(TextureCommands, PatternRunsPassSeveralCellsOnALargeStepAndStartAtRandomInsideTheRun) {
    Play({Mom(kPatternEasy, PatternEasy(1, 4, 4, 0, 15, 0, 0))}, 8, {1});
    Frame(3.5f);
    EXPECT_EQ(Command<_ufmTexturePatternAnimationEasy>()->m_cell, 3);
    EXPECT_EQ(Node()->uv[0], 0.75f);

    // The run from 14 to 1 wraps, so a random start may be 14, 15, 0 or 1. A draw between the
    // smaller and the larger number would give cells from 2 to 13 and break the set. With 200
    // plays it is practically certain that all four turn up.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        Play({Mom(kPatternEasy, PatternEasy(1, 4, 4, 14, 1, 0, 0, 1))}, 8, {1});
        Frame();
        seen.insert(Command<_ufmTexturePatternAnimationEasy>()->m_cell);
    }
    EXPECT_EQ(seen, (std::set<int>{14, 15, 0, 1}));
    // A run of one cell leaves a single choice for the random start.
    Play({Mom(kPatternEasy, PatternEasy(1, 4, 4, 9, 9, 0, 0, 1))}, 8, {1});
    Frame();
    EXPECT_EQ(Command<_ufmTexturePatternAnimationEasy>()->m_cell, 9);
}

TEST_F(TextureCommands, UnusablePatternRunsFail) {
    // A 4 by 4 sheet has cells 0 to 15, so 16 is the first end that is refused. 65536 x 65536 is
    // 2^32, which a 32-bit count would wrap to 0.
    const UbBlock blocks[] = {
        PatternEasy(0.00005f, 4, 4, 0, 3, 0, 0),   // too few frames a cell
        PatternEasy(1, 4, 4, 0, 16, 0, 0),         // end beyond the cells
        PatternEasy(1, 4, 4, -1, 3, 0, 0),
        PatternEasy(1, 4, 4, 0, 3, 0, 0, 0, 1),    // no surface 1
        PatternEasy(1, 65536, 65536, 0, 3, 0, 0),  // more cells than a count holds
    };
    for (const UbBlock& b : blocks) {
        Play({Mom(kPatternEasy, b)}, 8, {1});
        Frame();
        EXPECT_TRUE(Command()->IsFailed());
    }
    // The block is a good one; the effect has no texture at all, and that alone makes the run
    // fail.
    Play({Mom(kPatternEasy, PatternEasy(1, 4, 4, 0, 3, 0, 0))}, 8, {});
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
}

TEST_F(TextureCommands, PatternRunsShowTheWholeTextureAfterTheirWindowUnlessTheyKeepTheirAffection) {
    // Both rounds keep the command after its window, so the difference in the result comes from
    // the affection flag alone.
    for (uint32_t flags : {kUfdMomKeep, kUfdMomKeep | kUfdMomKeepAffection}) {
        Play({Mom(kPatternEasy, PatternEasy(10, 4, 4, 5, 9, 0, 0), 0, 2, flags)}, 8, {1});
        // The window is 0 to 2 and the fifth frame has counter 4, well past it. Ten frames a cell
        // keep the run on cell 5, whose U starts at 0.25, so the value kept does not depend on
        // when the window closed.
        for (int f = 0; f < 5; ++f) Frame();
        EXPECT_EQ(Node()->uv[0], flags & kUfdMomKeepAffection ? 0.25f : 0.0f) << flags;
    }
}

// t0 and s0 are the start texture and surface, t1 and s1 the end, and frames is the time of one
// surface.
UbBlock SurfaceEasy(float frames, int32_t t0, int32_t s0, int32_t t1, int32_t s1, uint32_t loop, uint32_t startMode = 0) {
    return UbBlock().F32(frames).I32(t0).I32(s0).I32(t1).I32(s1).U32(loop).U32(startMode);
}

// After the last surface of a texture the run goes on with surface 0 of the next. From (0, 1) this
// gives (1, 0) and then (1, 1), the end, so surface 2 of texture 1 is never shown.
TEST_F(TextureCommands, SurfaceRunsGoThroughEverySurfaceOfTheirTextures) {
    // Textures of 2 and 3 surfaces; the run from (0, 1) to (1, 1).
    Play({Mom(kSurfaceEasy, SurfaceEasy(1, 0, 1, 1, 1, 0))}, 8, {2, 3});
    std::vector<std::pair<RykEssenceBase*, int>> shown;
    for (int f = 0; f < 5; ++f) {
        Frame();
        shown.push_back({Node()->texture, Node()->surface});
    }
    const std::vector<std::pair<RykEssenceBase*, int>> expected = {
        {Texture(0), 1}, {Texture(1), 0}, {Texture(1), 1}, {Texture(1), 1}, {Texture(1), 1}};
    EXPECT_EQ(shown, expected);
    // An ended run leaves its last surface on the node, so the end is seen from the flag and not
    // from the picture.
    EXPECT_TRUE(Command()->m_state & kUfmAnimationEnded);

    // Half a frame a surface at step 1: nothing in the first frame, then one surface a frame.
    Play({Mom(kSurfaceEasy, SurfaceEasy(0.5f, 0, 0, 0, 3, 1))}, 8, {4});
    std::vector<int> surfaces;
    for (int f = 0; f < 6; ++f) {
        Frame();
        surfaces.push_back(Node()->surface);
    }
    // A step of 1 is worth two surfaces here, yet a frame moves on by one at most, unlike a
    // pattern run on a large step. The loop leads from surface 3 back to 0.
    EXPECT_EQ(surfaces, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST_F(TextureCommands, UnusableSurfaceRunsFail) {
    // With two textures of two surfaces each, the valid indices are 0 and 1 for both. The last
    // block has good indices but no time for a surface.
    const UbBlock blocks[] = {
        SurfaceEasy(1, 1, 0, 0, 0, 0),   // start texture after the end
        SurfaceEasy(1, 0, 0, 2, 0, 0),   // end texture beyond the list
        SurfaceEasy(1, 0, 2, 0, 1, 0),   // start surface after the end surface
        SurfaceEasy(1, 0, 2, 1, 0, 0),   // start surface beyond the texture
        SurfaceEasy(0, 0, 0, 1, 0, 0),
    };
    for (const UbBlock& b : blocks) {
        Play({Mom(kSurfaceEasy, b)}, 8, {2, 2});
        Frame();
        EXPECT_TRUE(Command()->IsFailed());
    }
}

UbBlock TextureSet(uint32_t texture, uint32_t randomTexture, uint32_t surface, uint32_t randomSurface) {
    return UbBlock().U32(texture).U32(randomTexture).U32(surface).U32(randomSurface);
}

// With the random word set, the texture word is the upper bound of the draw. A bound of 3 over
// three textures lets some draws fall past the list: those fail, and the others cover 0, 1 and 2.
TEST_F(TextureCommands, TextureSetDrawsInsideItsRangeAndFailsBeyondTheList) {
    std::set<int> drawn;
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        Play({Mom(kTextureSet, TextureSet(3, 1, 0, 0))}, 8, {1, 1, 1});
        Frame();
        auto* set = Command<_ufmTextureSet>();
        if (set->IsFailed()) {
            // A failed draw must not enter the set, which would then hold an index that has no
            // texture.
            ++failed;
            continue;
        }
        drawn.insert(set->m_texture);
        EXPECT_EQ(Node()->texture, Texture(static_cast<unsigned>(set->m_texture)));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    EXPECT_GT(failed, 0);

    Play({Mom(kTextureSet, TextureSet(1, 0, 2, 0))}, 8, {1, 3});
    Frame();
    EXPECT_EQ(Node()->texture, Texture(1));
    EXPECT_EQ(Node()->surface, 2);
    // The string fixes the order of the calls, the leaf's own attach first. The last attach comes
    // after the surface, and the surface still reads 2.
    EXPECT_EQ(Node()->calls, "attach,attach,surface,attach");
    // Texture 1 has surfaces 0 to 2, so 3 is the first one beyond it.
    Play({Mom(kTextureSet, TextureSet(1, 0, 3, 0))}, 8, {1, 3});
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
}

TEST_F(TextureCommands, TextureSetControlPicksTextureAndSurfaceOrTheirFallbacks) {
    UbMomData set = Mom(kTextureSet, TextureSet(2, 0, 0, 0));
    // This id ties the command to the control calls below, which pass the same 5.
    set.control = 5;
    Play({set}, 8, {4, 1, 1, 1});
    Frame();
    EXPECT_EQ(Node()->texture, Texture(2));
    // Texture 7 and surface 99 both lie beyond what is there, so the next frame falls back to
    // texture 0 and surface -1 without using either.
    m_pTrunk->SetMomentumControlId(-1, 5, 7, 99);
    EXPECT_EQ(Node()->texture, Texture(2));  // nothing reaches the node before the next frame
    Frame();
    EXPECT_EQ(Node()->texture, Texture(0));
    EXPECT_EQ(Node()->surface, -1);
    m_pTrunk->SetMomentumControlId(-1, 5, 3, 0);
    Frame();
    EXPECT_EQ(Node()->texture, Texture(3));
    EXPECT_EQ(Node()->surface, 0);
}

}  // namespace
