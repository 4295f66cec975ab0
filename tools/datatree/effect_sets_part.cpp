// The virtual resources' entries: read from the game's category table itself, so that every row
// names an entry the tree holds. Models are small lit cubes tinted by their bank, texture lists
// one 32 x 32 soft white spot (what particles and trails multiply by their colour), motions hold
// the rest pose for 30 frames; the stand-in for a missing texture is a magenta checker, plain to
// see where it shows.
#include "tools/datatree/effect_sets_part.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "game/effects/avp_category_table.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

constexpr int kSide = 32;
constexpr float kMotionFrames = 30.0f;

// The kind each entry of the bank must have.
std::map<int, int> Needed(int bank) {
    std::map<int, int> kinds;
    if (bank == kAvpNoTextureBank) kinds[kAvpNoTextureEntry] = kAvpKindTexture;
    for (const AvpCategoryRow& c : categoryTable)
        for (int k = 0; k < kAvpKinds; ++k)
            for (int i = 0; i < c.lists[k].count; ++i) {
                const AvpVirtualListRow& r = c.lists[k].rows[i];
                if (r.bank != bank) continue;
                const auto at = kinds.find(r.entry);
                // A second kind for one entry: marked and reported by the caller.
                kinds[r.entry] = at != kinds.end() && at->second != k ? -1 : k;
            }
    return kinds;
}

// 0xAARRGGBB pixels as the texture chunk's bytes (blue first).
std::vector<uint8_t> Pixels(const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> bytes(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i)
        for (int k = 0; k < 4; ++k) bytes[i * 4 + size_t(k)] = uint8_t(argb[i] >> (8 * k));
    return bytes;
}

std::vector<uint8_t> Texture(const std::vector<uint32_t>& argb) {
    QxDdsSpec spec;
    spec.width = spec.height = kSide;
    return QxWriteOneTextureChunk(spec, Pixels(argb));
}

// White, its alpha falling off from the centre to the edge.
std::vector<uint8_t> SoftSpot() {
    std::vector<uint32_t> p(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = (float(x) + 0.5f) / kSide * 2.0f - 1.0f, dy = (float(y) + 0.5f) / kSide * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
            p[size_t(y * kSide + x)] = uint32_t(a * 255.0f + 0.5f) << 24 | 0xFFFFFFu;
        }
    return Texture(p);
}

std::vector<uint8_t> Checker() {
    std::vector<uint32_t> p(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) p[size_t(y * kSide + x)] = (x / 8 + y / 8) % 2 ? 0xFFFF00FFu : 0xFF200020u;
    return Texture(p);
}

std::vector<uint8_t> Cube(int bank) {
    // A tint per bank, so that sets of different banks tell apart.
    const float t = float(bank % 7) / 7.0f;
    const float rgba[4] = {0.55f + 0.4f * t, 0.6f, 0.95f - 0.4f * t, 1.0f};
    return QxModelFile(QxFxLitCube(0.5f, rgba));
}

std::vector<uint8_t> RestMotion() {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, kMotionFrames, {});
    return q.Finish();
}

}  // namespace

bool DtIsEffectResourceBank(int bank) { return !Needed(bank).empty(); }

bool DtEffectResourceContent(int bank, BankWriter* w) {
    const std::map<int, int> kinds = Needed(bank);
    for (const auto& e : kinds) {
        if (e.second < 0) {
            fprintf(stderr, "zvdatatree: the category table names entry %d of bank %d as two kinds\n", e.first, bank);
            return false;
        }
        if (unsigned(e.first) < w->Count()) continue;
        while (w->Count() < unsigned(e.first)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
        switch (e.second) {
        case kAvpKindModel: w->Add(0, "QMDL", Cube(bank)); break;
        case kAvpKindTexture:
            w->Add(0, "QTEX", bank == kAvpNoTextureBank && e.first == kAvpNoTextureEntry ? Checker() : SoftSpot());
            break;
        case kAvpKindMotion: w->Add(0, "QMOT", RestMotion()); break;
        default: w->Add(0, "SPAR", std::vector<uint8_t>(4, 0)); break;
        }
    }
    return true;
}
