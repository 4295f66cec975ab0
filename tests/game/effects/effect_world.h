// The effect tests' world: the stage world (GL, environments, data manager on a scratch bank
// tree, the effect registry, a task root) with helpers that write banks of effect data and of
// the entries the category table names; and the world of the data tree's effect sets played in
// front of the game camera.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/effects/scene_kernel_world.h"
#include "tests/game/stage/stage_world.h"
#include "tools/ulfrexwriter/ub_writer.h"

class EffectWorld : public StageWorld {
protected:
    // Writes bank `bank` without loading it.
    void WriteOnly(int bank, const std::function<void(BankWriter*)>& fill);
    // A bank (loaded) holding effect data at entry 0 and its resources at entry 1.
    void EffectBank(int bank, const std::vector<UbTrunkData>& trunks, const std::vector<UbResource>& resources);
    // Such a bank of two trunks: 0 lasts `longFrames`, 1 is a five-frame burst.
    void LongAndShortBank(int bank, float longFrames);
    // Entries that make no container, up to (not including) `entry`.
    static void PadTo(BankWriter* w, unsigned entry);
    static void Model(BankWriter* w);
    static void Texture(BankWriter* w);
    static void Motion(BankWriter* w, float frames = 10.0f);
    // A resource entry that names virtual resource `id`.
    static UbResource Virtual(int32_t id) {
        UbResource r;
        r.virtualId = id;
        return r;
    }
    // Copies bank `bank` of the build's data tree into the scratch tree (not loading it); false
    // when the tree lacks it.
    bool CopyTreeBank(int bank);
    // How many times `text` was printed during the test.
    static int PrintedCount(const std::string& text);
};

// The effect sets of the data tree as the game plays them: the scene kernel started first, the
// random spreads of the sets' particles seeded with `seed`, and the picture read back.
class EffectSetWorld : public WithSceneKernel<EffectWorld> {
protected:
    explicit EffectSetWorld(unsigned seed) : seed_(seed) {}
    void SetUp() override;
    // The game camera on the z axis at `distance`, looking at the origin, y up.
    static void Look(float distance);
    // Every pixel, row by row; `ChannelPicture` only the channel at bit `shift` (16 red, 8 green).
    std::vector<uint32_t> Picture() const;
    std::vector<int> ChannelPicture(int shift) const;

private:
    unsigned seed_;
};
