// The title's and the ranking's effect sets: one trunk whose branch holds two textured quads
// (primitive leaves) at the play's place: a wide soft glow and a star flare turning over it,
// fading in, holding and fading out over 240 frames, and sparks (billboards, point and node
// sprites) around them, with a timed cue after 20 frames. The title's is warm gold, with a band
// of glow scrolling along the top of the screen and a lens flare; the ranking's cold blue.
#include "tools/datatree/ufr_play_part.h"

#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_screen_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kSide = 64;
constexpr uint32_t kGlowResource = 0, kFlareResource = 1;
constexpr float kFadeIn = 30.0f, kFadeOut = 60.0f;

struct Look {
    float glow[3], flare[3];
};
const Look kTitle = {{1.0f, 0.55f, 0.12f}, {1.0f, 0.9f, 0.55f}};
const Look kRanking = {{0.1f, 0.35f, 1.0f}, {0.6f, 0.85f, 1.0f}};

const Look& LookOf(int bank) { return bank == kDtRankingEffectBank ? kRanking : kTitle; }

// A 64 x 64 texture of `rgb`: a soft disc whose alpha falls off from the centre, with `rays`
// bright spokes (none for a plain glow).
std::vector<uint8_t> Picture(const float (&rgb)[3], int rays) {
    std::vector<uint8_t> px;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = (float(x) + 0.5f) / kSide * 2 - 1, dy = (float(y) + 0.5f) / kSide * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            float a = r >= 1.0f ? 0.0f : (1.0f - r) * (1.0f - r);
            if (rays) {
                const float spoke = std::pow(std::fabs(std::cos(float(rays) * 0.5f * std::atan2(dy, dx))), 24.0f);
                a = std::fmin(1.0f, a * 0.6f + spoke * (r < 1.0f ? 1.0f - r : 0.0f));
            }
            const float core = r < 0.25f ? 1.0f - r * 2.0f : 0.5f;  // whiter towards the centre
            for (int k = 2; k >= 0; --k)
                px.push_back(uint8_t(std::lrint(std::fmin(1.0f, rgb[k] + (1.0f - rgb[k]) * core * 0.5f) * 255.0f)));
            px.push_back(uint8_t(std::lrint(a * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = kSide;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

UbBlock Scalar(float v, float duration, uint32_t next) {
    UbGoalKey k;
    k.goal[0] = v;
    k.duration = duration;
    k.next = next;
    return UbScalarGoalKey(k);
}

// A quad of `half` half-size of a resource that fades in, holds and fades out over `frames`,
// turning `spin` degrees a frame.
UbLeafControl Quad(uint32_t resource, float half, float spin, float frames) {
    UbLeafControl c;
    c.nodeKind = 8;  // a primitive: the textured quad itself
    c.lifeMin = frames;
    c.emitInterval = 100000.0f;  // one, at the start
    c.emitDuration = 1.0f;
    c.extent1 = c.extent2 = half;
    c.resources[0] = {resource};
    const float hold = frames - kFadeIn - kFadeOut;
    UbMomList l;
    l.moms = {
        UbMom(204, UbListsBlock({{Scalar(1, 0, 0)}, {Scalar(1, 0, 0)}, {Scalar(1, 0, 0)},
                                 {Scalar(0, 0, 1), Scalar(1, kFadeIn, 1), Scalar(1, hold, 1), Scalar(0, kFadeOut, 0)}})
                       .U32(0)
                       .U32(0)
                       .U32(3)),
    };
    if (spin != 0.0f) l.moms.push_back(UbMom(21, UbBlock().F32s({0.0f, 0.0f, spin}).U32(0)));
    c.lists = {l};
    return c;
}

// A hidden primitive leaf of the resource running the commands for `frames`.
UbLeafControl ScreenLeaf(uint32_t resource, const std::vector<UbMomData>& moms, float frames) {
    UbLeafControl c;
    c.flags = 0x002;  // the leaf's own quad hidden
    c.nodeKind = 8;
    c.lifeMin = frames;
    c.emitInterval = 100000.0f;
    c.emitDuration = 1.0f;
    c.resources[0] = {resource};
    UbMomList l;
    l.moms = moms;
    c.lists = {l};
    return c;
}

// The title's band of glow along the top of the screen, scrolling sideways, drawn additively in
// screen pixels (wider than any screen of the table): one quad fading in and holding, a second
// taking over where the first has scrolled to and fading out.
std::vector<UbMomData> GlowBand(const Look& look, float frames) {
    constexpr float kScroll = 0.004f, kAlpha = 255.0f;
    const float held = frames - kFadeOut;
    UbTexScreen s;
    s.h.blend = 4;
    s.h.scroll[0] = kScroll;
    s.h.scrollFrames[1] = -1;
    // The disc's middle rows, three times across.
    s.h.uv[1] = 0.3f, s.h.uv[2] = 3.0f, s.h.uv[3] = 0.7f;
    UbTexScreenRect(&s, 0.0f, 0.0f, 2048.0f, 40.0f);
    for (UbTexScreenKey& k : s.keys) {
        // Alpha, red, green, blue.
        const float c[4] = {0.0f, look.glow[0] * 255.0f, look.glow[1] * 255.0f, look.glow[2] * 255.0f};
        for (int i = 0; i < 4; ++i) k.colorFrom[i] = k.colorTo[i] = c[i];
        k.colorTo[0] = kAlpha;
        k.colorFrames[1] = int32_t(kFadeIn);
    }
    UbTexScreen out = s;
    // The first quad's u has fallen by the scroll of every frame but its first.
    const float moved = std::fmod(kScroll * (held - 1.0f), 1.0f);
    out.h.uv[0] -= moved;
    out.h.uv[2] -= moved;
    for (UbTexScreenKey& k : out.keys) {
        k.colorFrom[0] = kAlpha;
        k.colorTo[0] = 0.0f;
        k.colorFrames[1] = int32_t(kFadeOut);
    }
    return {UbMom(611, UbTexScreenBlock(s), 0.0f, held - 1.0f), UbMom(611, UbTexScreenBlock(out), held, frames)};
}

// A lens flare of the star texture from a point up and to the right of the set's place: three
// rings on the line through the screen centre, one short of it and two beyond, and a faint glare.
std::vector<UbMomData> Flare() {
    UbLensFlare f;
    f.glareReach = 1.5f;
    f.glareStrength = 0.12f;
    f.sprites.resize(3);
    const float at[3] = {0.45f, 1.55f, 2.0f}, size[3] = {0.5f, 0.35f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        UbFlareSprite& s = f.sprites[i];
        s.position = at[i];
        s.factor[0] = s.factor[1] = size[i];
        s.alphaNear = s.alphaMiddle = s.alphaFar = 0.45f;
        s.red[0] = 0.9f, s.red[1] = 1.0f;
        s.green[0] = 0.7f, s.green[1] = 0.85f;
        s.blue[0] = 0.3f, s.blue[1] = 0.5f;
    }
    // The source: moved in the leaf's own axes before the flare takes it.
    return {UbMom(0, UbBlock().F32s({7.0f, 4.0f, 0.0f}).I32(0).I32(0)), UbMom(613, UbLensFlareBlock(f))};
}

UbTrunkData Trunk(int bank, float frames) {
    UbBranchData b;
    b.endFrame = frames;
    b.leaves = {Quad(kGlowResource, 5.0f, 0.0f, frames), Quad(kFlareResource, 3.5f, 0.75f, frames)};
    if (bank == kDtTitleEffectBank) {
        b.leaves.push_back(ScreenLeaf(kGlowResource, GlowBand(LookOf(bank), frames), frames));
        b.leaves.push_back(ScreenLeaf(kFlareResource, Flare(), frames));
    }
    UbTrunkData t;
    t.endFrame = frames;
    t.branches = {b};
    // Sparks of the flare's colour on the glow's texture.
    UbAddSparks(&t, kGlowResource, LookOf(bank).flare, 1.5f, frames);
    t.messages = {{kDtUfrPlayCueFrame, 10, bank == kDtRankingEffectBank ? kDtRankingCueKey : kDtTitleCueKey}};
    return t;
}

}  // namespace

bool DtIsUfrPlayBank(int bank) { return bank == kDtTitleEffectBank || bank == kDtRankingEffectBank; }

std::vector<uint8_t> DtUfrPlayData(int bank, float frames) { return WriteUbda({Trunk(bank, frames)}).bytes; }

std::vector<uint8_t> DtUfrPlayResources(int bank) {
    const Look& l = LookOf(bank);
    return WriteUbrs({{Picture(l.glow, 0), -1}, {Picture(l.flare, 6), -1}}).bytes;
}

void DtUfrPlayContent(int bank, BankWriter* w) {
    if (!DtIsUfrPlayBank(bank)) return;
    w->AddChunk(0, DtUfrPlayData(bank));       // 0
    w->AddChunk(0, DtUfrPlayResources(bank));  // 1
}
