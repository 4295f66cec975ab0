// ZeroZedozo blocks from the input: the first byte picks a scene or a crop set read over the
// rest (the memory exactly the input's), then a player plays a scene a few frames against the
// crops of a fixed block. Nothing may be read or written outside the blocks and the player's
// arrays.
#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/csl_player.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/scenewriter/dblk_writer.h"

namespace {

using namespace ZeroZedozo;

std::vector<uint8_t> g_crops;

std::vector<uint8_t> SeedScene() {
    DblkScene s;
    DblkFamily f;
    for (int i = 0; i < 3; ++i) {
        DblkCast c;
        c.matrixIndex = i;
        c.faceMatrixIndex = i;
        c.child = i == 0 ? 1 : -1;
        c.sibling = i == 1 ? 2 : -1;
        c.flags = i ? 0x1F : 0;
        f.casts.push_back(c);
        DblkFace face;
        face.matrixIndex = i;
        face.width = 16;
        face.height = 8;
        face.patterns = {{3, 9}, {3, 10}};
        f.faces.push_back(face);
    }
    s.families.push_back(f);
    DblkBank bank;
    bank.endFrame = 30;
    for (int i = 0; i < 3; ++i) {
        DblkMotion m;
        m.id = i;
        m.tracks[kDblkX].keys = {DblkFloatKey(0, 0), DblkFloatKey(30, 100, 3, 1, -1)};
        m.tracks[kDblkX].loop = 1;
        m.tracks[kDblkRotation].keys = {DblkFloatKey(0, 0), DblkFloatKey(30, 360)};
        m.tracks[kDblkPattern].keys = {DblkIntKey(0, 0), DblkIntKey(15, 1)};
        m.tracks[kDblkColor].keys = {DblkColorKey(0, 255, 0, 0, 255), DblkColorKey(30, 0, 0, 255, 128)};
        bank.motions.push_back(m);
    }
    s.banks.push_back(bank);
    return WriteDblkScene(s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    DblkCropList l;
    l.pictureID = 3;
    l.crops = {{9, 0, 0, 0.5f, 1}, {10, 0.5f, 0, 1, 1}};
    g_crops = WriteDblkTexCrops({l});
    ZvFuzzSeed("scene", ZvFuzzPrefixed(0, SeedScene()));
    ZvFuzzSeed("crops", ZvFuzzPrefixed(1, g_crops));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The block in memory of exactly its size, so a read past it is a finding.
    std::vector<uint8_t> block(data + 1, data + size);
    if (data[0] & 1) {
        CTexCrops crops(block.data(), block.size());
        for (int i = 0; i < crops.GetCount(); ++i) ZvFuzzCheck(crops.GetCropList(i) != nullptr);
        return 0;
    }
    CScene scene(block.data(), block.size());
    CTexCrops crops(g_crops.data(), g_crops.size());
    CSpritePlayer player;
    player.SetTexCrops(&crops);
    player.SetScene(&scene);
    player.InitializeScene();
    player.SetLoop(true);
    for (int bank = 0; bank < scene.GetAnimBankCount() + 1 && bank < 4; ++bank) {
        player.SetAnimBankNo(bank);
        for (int f = 0; f < 4; ++f) {
            player.NextFrame(7.5f);
            player.CalcScene(f & 1);
        }
    }
    return 0;
}
