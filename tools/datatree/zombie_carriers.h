// The banks of the zombie types that carry projectiles: the gas-tank zombie's 201 (its bodies on
// the 40-node skeleton with the gas mask, the tank, its motions, its effect set 8 and its hit
// shapes) and the axe-throwing zombie's 204 (its bodies, the axe, its motions and its effect
// set 11, the axe's trail). Written by the zombie part; the projectiles' models come from the
// projectile part.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datatree/datatree.h"
#include "tools/ulfrexwriter/ub_writer.h"

constexpr int kDtTankZombieBank = 201;
constexpr int kDtAxeZombieBank = 204;
// Bank 201: objects 0, 2 and 3 the bodies of grades 0 to 2, object 1 the tank; motions from
// entry 4 (27 the tank's own fall), then the effect data, its resources and the hit shapes.
constexpr int kDtTankZombieMotionsEnd = 35;
constexpr int kDtTankZombieEffect = 35, kDtTankZombieEffectResource = 36, kDtTankZombieShapes = 37;
constexpr int kDtTankZombieEffectTrunks = 9;
// The body's display nodes: the 39 of the skeleton with the gas mask's (accessory 1005) after
// the head, then the twelve damage-mesh nodes.
constexpr int kDtTankZombieBones = 40;
constexpr int kDtTankZombieMaskNode = 32;
// Bank 204: objects 0 and 1 the part models of grades 0 and 1, 2 the whole body, 3 the axe;
// motions from entry 4, then the effect data and its resources.
constexpr int kDtAxeZombieMotionsEnd = 26;
constexpr int kDtAxeZombieEffect = 26, kDtAxeZombieEffectResource = 27;
// Lengths the states' frames need: the container's climb (out at 185), the dashes (left: out
// past 225), the plain blow (its hit at 110), the two-part blow's first part (its trunk at 80
// before its near end), the throws and the stairs (their last axes at 104 to 160).
constexpr float kDtLengthContainer = 200.0f, kDtLengthDashL = 240.0f, kDtLengthBlow = 140.0f;
constexpr float kDtLengthBlow3A = 120.0f;
constexpr float kDtLengthAxeThrow = 130.0f, kDtLengthStairs = 180.0f;

// The tank's node 2 at rest in its model, and the grip of the thrower's hand in the axe's frame.
constexpr KfVectorLike kDtTankNode2 = {9.0f, 3.5f, 0.0f};
constexpr KfVectorLike kDtAxeGrip = {0.0f, -1.99f, -1.01f};

std::vector<uint8_t> DtGasTankModel();
std::vector<uint8_t> DtAxeModel();
// Motion `entry` of bank 201 (on the 40-node skeleton, 27 on the tank's nodes) and of 204.
std::vector<uint8_t> DtZombieMotion201(int entry);
std::vector<uint8_t> DtZombieMotion204(int entry);
// A body as DtZombieLookBody makes it with a gas mask over the face, shown by display node
// `maskNode` (hidden with it).
std::vector<uint8_t> DtZombieMaskedBody(const DtZombieBodySpec& spec, int maskNode);
// The hit shapes of the 40-node skeleton (the head's, part 31, is the gas mask's until it
// breaks).
std::vector<uint8_t> DtTankZombieShapes();

// A 32 x 32 soft glow resource: white-hot in the middle, through `mid` to `rim` at its edge, its
// alpha falling off to the rim.
std::vector<uint8_t> DtGlowResource(const float (&mid)[3], const float (&rim)[3]);
// Flames: quads of resource `resource`, `size` across, `count` of them every `every` frames
// (once with a negative interval) for `emitFor` frames (for ever when negative), each thrown
// within `spread` over its `life` and fading out; the trunk ends after `frames` (never when
// negative). Resource 0 adds light.
struct DtFlames {
    uint32_t resource;
    int count;
    float size;
    float spread[3][2];
    float life, every, emitFor, frames;
};
UbTrunkData DtFlameTrunk(const DtFlames& f);
