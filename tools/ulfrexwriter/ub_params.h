// Builders of the goal-type commands' key records (goal, random goal and spline keys), their
// key and parameter id lists, and of commands with a parameter block (the value commands'
// blocks are their fields in order, after the id list word of the send-param forms); the
// particle emitters' blocks with their scale and colour key lists and emitter node records; the
// blocks of the trails and lines.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/ulfrexwriter/ub_writer.h"

// The records of one key list; an empty record is an entry whose record offset is 0.
using UbKeyRecords = std::vector<UbBlock>;

// A parameter id list: one record of one word per id.
UbKeyRecords UbParamIds(const std::vector<uint32_t>& ids);

// A goal key. Translate keys are 44 bytes, rotate and scale keys 36 (and the add-goal keys),
// scalar keys 28 (the send-param and colour-channel keys, goal x).
struct UbGoalKey {
    float goal[3] = {0.0f, 0.0f, 0.0f};
    uint32_t interpolation = 0;
    float duration = 0.0f;
    float power = 1.0f;
    uint32_t curve = 0;
    int32_t positionMode = 0;  // translate only
    int32_t node = 0;          // translate only
    uint32_t next = 0;         // continue flag
    int32_t jump = -1;
};
UbBlock UbTranslateGoalKey(const UbGoalKey& k);
UbBlock UbVectorGoalKey(const UbGoalKey& k);
UbBlock UbScalarGoalKey(const UbGoalKey& k);
// A scalar key that goes to `value` over `duration` frames, then on to the next key when `next`.
UbBlock UbScalarGoalKey(float value, float duration, uint32_t next);

// A random goal key: ranges {minimum, maximum}. 64, 56 and 40 bytes as above.
struct UbRandomGoalKey {
    float goal[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    uint32_t interpolation = 0;
    float duration[2] = {0.0f, 0.0f};
    float power[2] = {1.0f, 1.0f};
    uint32_t curve = 0;
    int32_t positionMode = 0;
    int32_t node = 0;
    uint32_t next = 0;
    int32_t jump = -1;
};
UbBlock UbTranslateRandomGoalKey(const UbRandomGoalKey& k);
UbBlock UbVectorRandomGoalKey(const UbRandomGoalKey& k);
UbBlock UbScalarRandomGoalKey(const UbRandomGoalKey& k);

// A spline key: 36 bytes for the translate spline (time from the previous key), 28 for the
// send-param spline (time to the next key, value x).
struct UbSplineKey {
    float time = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float tension = 0.0f, continuity = 0.0f, bias = 0.0f;
    float easeTo = 0.0f, easeFrom = 0.0f;
};
UbBlock UbTranslateSplineKey(const UbSplineKey& k);
UbBlock UbSendParamSplineKey(const UbSplineKey& k);

// The block of a send-param command: the word naming its parameter id list, then its fields.
UbBlock UbIdsBlock(const std::vector<uint32_t>& ids);

// A parameter block that starts with a word naming each list, in order.
UbBlock UbListsBlock(const std::vector<UbKeyRecords>& lists);

// A command of that kind with its parameter block.
UbMomData UbMom(uint32_t kind, const UbBlock& params, float start = 0.0f, float end = -1.0f, uint32_t flags = 0);

// ---- particle emitters (kinds 101, 103 and 106) ------------------------------------------------

// A scale key: 8 floats (duration, scale x and y, tension, continuity, bias, ease in, ease out).
struct UbScaleKey {
    float duration = 0.0f;
    float x = 1.0f, y = 1.0f;
    float tension = 0.0f, continuity = 0.0f, bias = 0.0f;
    float easeIn = 0.0f, easeOut = 0.0f;
};
UbBlock UbScaleKeyValues(const UbScaleKey& k);

// A colour key: 5 floats (duration, red, green, blue, alpha).
struct UbParticleColorKey {
    float duration = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};
UbBlock UbParticleColorKeyValues(const UbParticleColorKey& k);

// An emitter node of command 106: the 9-word `_ufdMomParam` record.
struct UbEmitterNode {
    uint32_t node = 0;
    float radius = 0.0f;
    float direction[3] = {0.0f, 0.0f, 0.0f};
    float pull = 0.0f;
    int32_t count = 1;
    int32_t turnVelocity = 0;
    int32_t turnAcceleration = 0;
};
UbBlock UbMomParam(const UbEmitterNode& n);

// The fields commands 101 and 103 share, from the base offset to the random cell start. The
// defaults emit one white unit square a frame from the origin, living 30 frames, out of a pool
// of 16, textured by the leaf's first texture.
struct UbParticleArea {
    float offset[3] = {0.0f, 0.0f, 0.0f};
    int32_t cameraRelative = 0;
    float radius = 0.0f;
    float box[3] = {0.0f, 0.0f, 0.0f};
    float width[2] = {1.0f, 1.0f};
    float height[2] = {1.0f, 1.0f};
    int32_t keepAspect = 0;
    int32_t scaleOn = 0;
    std::vector<UbScaleKey> scaleKeys;
    int32_t scaleLoop = 0;
    int32_t colorMode = 0;
    int32_t blend = 3;
    int32_t pool = 16;
    float interval = 1.0f;
    int32_t count = 1;
    int32_t limitMode = 0;
    float limit = 0.0f;
    float angle[2] = {0.0f, 0.0f};
    int32_t angleMode = 0;  // 101: rotation mode, 103: direction mode
    int32_t velocityMode = 0;
    float velocity[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    float radial[2] = {0.0f, 0.0f};
    float acceleration[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    int32_t removalMode = 0;
    float removalValue = 30.0f;
    float preRoll = 0.0f;
    std::vector<UbParticleColorKey> colorKeys = std::vector<UbParticleColorKey>(1);
    int32_t colorLoop = 0;
    int32_t cellOn = 0;
    int32_t texture = 0;
    uint32_t surface = 0;
    float cellFrames = 1.0f;
    int32_t cellLoop = 0;
    int32_t across = 1, down = 1;
    int32_t startCell = 0, endCell = 0;
    int32_t cellDirection = 0;
    int32_t randomCell = 0;
};

// Command 101's 264-byte block.
struct UbParticleBillboardEx {
    int32_t billboardType = 0;
    float direction[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    int32_t area = 0;
    int32_t worldEmission = 0;
    UbParticleArea e;
};
UbBlock UbParticleBillboardExBlock(const UbParticleBillboardEx& p);

// Command 103's 236-byte block.
struct UbParticleBillboardPV {
    int32_t area = 0;
    int32_t coordinateMode = 0;
    UbParticleArea e;
};
UbBlock UbParticleBillboardPVBlock(const UbParticleBillboardPV& p);

// Command 106's 208-byte block; by default one node (node 0) emitting one particle a frame.
struct UbParticleBillboardND {
    int32_t shape = 0;
    float followDecay[2] = {1.0f, 1.0f};
    float width[2] = {1.0f, 1.0f};
    float height[2] = {1.0f, 1.0f};
    int32_t keepAspect = 0;
    int32_t scaleOn = 0;
    std::vector<UbScaleKey> scaleKeys;
    int32_t scaleLoop = 0;
    int32_t colorMode = 0;
    int32_t blend = 3;
    int32_t pool = 16;
    float interval = 1.0f;
    int32_t limitMode = 0;
    float limit = 0.0f;
    float angle[2] = {0.0f, 0.0f};
    int32_t directionMode = 0;
    int32_t velocityMode = 0;
    float velocity[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    float acceleration[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    float drag = 0.0f;
    int32_t dragStops = 0;
    float life[2] = {30.0f, 30.0f};
    float fade = 0.0f;
    float preRoll = 0.0f;
    std::vector<UbParticleColorKey> colorKeys = std::vector<UbParticleColorKey>(1);
    int32_t colorLoop = 0;
    int32_t cellOn = 0;
    int32_t texture = 0;
    uint32_t surface = 0;
    float cellFrames = 1.0f;
    int32_t cellLoop = 0;
    int32_t across = 1, down = 1;
    int32_t startCell = 0, endCell = 0;
    int32_t randomCell = 0;
    std::vector<UbEmitterNode> nodes = std::vector<UbEmitterNode>(1);
};
UbBlock UbParticleBillboardNDBlock(const UbParticleBillboardND& p);

// A leaf's blend control bit which, with blend selector 0, sorts its spangle among the
// translucent: drawn after the solid things it shows in front of, as it writes no depth.
constexpr uint32_t kUbLeafTranslucent = 0x100;
// One primitive leaf made at the start and living `frames` frames, texture `resource` of its
// primitive list; its own quad hidden, and what it draws writes no depth, hiding nothing behind,
// and is drawn among the translucent.
UbLeafControl UbHiddenLeaf(uint32_t resource, float frames);

// Sparks for a data set, appended to the trunk as two branches lasting `frames`: a hidden
// primitive leaf of texture `resource` (its primitive list's entry) with a billboard emitter
// and a point emitter, and a branch following that leaf with a node emitter, all shedding
// particles of `rgb` that fade out; `scale` sizes them (1: about a unit across, flying a few).
void UbAddSparks(UbTrunkData* trunk, uint32_t resource, const float (&rgb)[3], float scale, float frames);

// ---- the game's commands (kinds 371, 372, 400 to 5080) -----------------------------------------

// A trunk of one branch of one leaf control, ending with its branch after `frames` frames (open
// for a negative count).
UbTrunkData UbOneLeafTrunk(const UbLeafControl& leaf, float frames = -1.0f);

// 371: a light slot 0 to 3 of light scene 4, or 98 and up the forced-light node (99 translucent).
UbBlock UbParallelLightBlock(int32_t mode);
// 372: source non-zero takes the leaf node's colour, 0 the colour given with alpha 0.
UbBlock UbAmbientLightBlock(int32_t source, float r = 0.0f, float g = 0.0f, float b = 0.0f);
// 5001: -1 off, 0 to 6 a post-effect, 7 the glare.
UbBlock UbPostEffect2Block(int32_t type);
// 5003: an offset above 1000 writes none.
struct UbShadowSet {
    int32_t set = 0;
    float fov = 30.0f;
    float nearClip = 1.0f, farClip = 500.0f;
    float offset = 1000.5f;
};
UbBlock UbShadowSetBlock(const UbShadowSet& s);
// 5004.
UbBlock UbShadowCtrlBlock(int32_t cast, int32_t noCastAnimated, int32_t noReceive);
// 5008: the three values of the first uniform group, the four of the second.
UbBlock UbUserUniformBlock(const float (&values)[7], int32_t ease);

// A motion info of the motion set commands (500 and 5000), 44 bytes.
struct UbMotionInfo {
    uint32_t motion = 0;  // in the leaf's motion list
    float speed = 1.0f, start = 0.0f, end = -1.0f;
    int32_t loops = 0;  // negative: for ever
    uint32_t slot = 0, phaseClock = 0, phaseLoops = 0;
    float loopHold = 0.0f, finalHold = 0.0f;
    uint32_t wholeRange = 0;
};
struct UbMotionSet {
    uint32_t selection = 0;  // 0 in order, 1 pick each, 2 pick once
    int32_t repeats = 0;
    uint32_t pick = 0;
    uint32_t link = 0;
    float linkLength = 0.0f;
    std::vector<UbMotionInfo> infos;
    uint32_t report = 1;
    uint32_t words[2] = {0, 0};
};
UbBlock UbMotionSetBlock(const UbMotionSet& m);

// 5002: a slot 0 to 15.
UbBlock UbGetObjectBlock(int32_t slot);
// 5080: axes 1 x, 2 y, 3 z, 4 x y, 5 y z, 6 x z, others all; source non-zero the branch.
UbBlock UbTranslateEraseBlock(int32_t axes, int32_t source);
// 5032.
struct UbScratch {
    int32_t bossGate = 0;
    int32_t vertices = 8;
    float first = 0.0f, last = 1000.0f;
    float offsetA[3] = {0.0f, 1.0f, 0.0f};
    float offsetB[3] = {0.0f, -1.0f, 0.0f};
    float uPerLength = 1.0f;
    int32_t seed = 0;
    float widthJitter = 0.0f, lengthJitter = 0.0f;
};
UbBlock UbScratchBlock(const UbScratch& s);

// ---- trails and lines (kinds 120, 5031, 122, 105 and 102) ---------------------------------------

// One edge of a blur belt: a point in a node's frame, its colour and width revision.
struct UbBeltEdge {
    int32_t node = 0;  // edge B: negative takes edge A's node
    float offset[3] = {0.0f, 0.0f, 0.0f};
    float color[3] = {1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
    int32_t widthMode = 0;
    float widthAmount = 0.0f;
    float textureStep = 0.0f;
};
// Command 120's 148-byte block (5031's adds its texture length). By default a white belt of 8
// samples and 8 pairs from node 0's origin to a unit above it, never fading.
struct UbBlurBelt {
    int32_t timing = 0;
    float start = 0.0f, life = -1.0f, fade = 10.0f;
    int32_t history = 7, segments = 7;
    float alphaDecrease = 0.1f;
    int32_t shape = 0;
    int32_t blend = 3;
    UbBeltEdge a;
    UbBeltEdge b = {-1, {0.0f, 1.0f, 0.0f}};
    int32_t colorSource = 0;
    float pull = 0.0f;
    float rect[4] = {0.0f, 1.0f, 0.0f, 1.0f};
};
UbBlock UbBlurBeltBlock(const UbBlurBelt& p);
UbBlock UbBlurBelt2Block(const UbBlurBelt& p, float textureLength);

// Command 122's 112-byte block: by default a white tail of 8 samples and 8 segments behind the
// leaf, a unit wide at its head and pointed at its tail.
struct UbBillboardTail {
    int32_t bypass = 0;
    float start = 0.0f, life = -1.0f, fade = 10.0f;
    int32_t history = 7, segments = 8;
    float alphaDecrease = 0.1f;
    int32_t textureMode = 0;
    int32_t blend = 3;
    int32_t node = -1;
    float headWidth = 1.0f, tailWidth = 0.0f;
    int32_t joint = 0;
    int32_t path = 0;  // 0 spline, else linear
    float offset[3] = {0.0f, 0.0f, 0.0f};
    float color[3] = {1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
    int32_t colorSource = 0;
    float pull = 0.0f;
    float rect[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    int32_t sections = 1;
};
UbBlock UbBillboardTailBlock(const UbBillboardTail& p);

// Command 105's 216-byte block: by default one white unit sprite a frame on the straight path
// behind the leaf, living 30 frames, out of a pool of 16.
struct UbSparklingTail {
    int32_t path = 0;
    float start = 0.0f;
    int32_t count[2] = {1, 1};
    int32_t node = -1;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    float width[2] = {1.0f, 1.0f};
    float height[2] = {1.0f, 1.0f};
    int32_t keepAspect = 0;
    int32_t scaleOn = 0;
    std::vector<UbScaleKey> scaleKeys;
    int32_t scaleLoop = 0;
    int32_t colorMode = 0;
    int32_t blend = 3;
    int32_t pool = 16;
    int32_t limitMode = 0;
    float limit = 0.0f;
    float angle[2] = {0.0f, 0.0f};
    int32_t rollMode = 0;
    int32_t velocityMode = 0;
    float velocity[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    float speed[2] = {0.0f, 0.0f};
    float acceleration[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    int32_t removalMode = 0;
    float removalValue = 30.0f;
    std::vector<UbParticleColorKey> colorKeys = std::vector<UbParticleColorKey>(1);
    int32_t colorLoop = 0;
    int32_t cellOn = 0;
    int32_t texture = 0;
    uint32_t surface = 0;
    float cellFrames = 1.0f;
    int32_t cellLoop = 0;
    int32_t across = 1, down = 1;
    int32_t startCell = 0, endCell = 0;
    int32_t cellDirection = 0;
    int32_t randomCell = 0;
};
UbBlock UbSparklingTailBlock(const UbSparklingTail& p);

// Command 102's 152-byte block: by default ribbons of 8 points, two a burst every 4 frames from
// the origin, living 10 frames, white.
struct UbLineEx {
    int32_t drawType = 1;
    int32_t points = 8;
    int32_t area = 0;
    float centre[3] = {0.0f, 0.0f, 0.0f};
    int32_t cameraRelative = 0;
    float radius = 0.0f;
    float box[3] = {0.0f, 0.0f, 0.0f};
    float width = 0.2f;
    int32_t blend = 3;
    float emissionEnd = -1.0f;
    float interval = 4.0f, life = 10.0f, preRoll = 0.0f;
    int32_t perBurst = 2;
    int32_t velocityMode = 0;
    float velocity[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    float radial[2] = {0.0f, 0.0f};
    float acceleration[3][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    float speedChange = 0.0f;
    int32_t clamp = 0;
    std::vector<UbParticleColorKey> colorKeys = std::vector<UbParticleColorKey>(1);
    int32_t colorLoop = 0;
};
UbBlock UbLineExBlock(const UbLineEx& p);

// Trails for a data set, appended to the trunk as two branches lasting `frames`: a hidden leaf
// circling the trunk's place, and a branch following it whose leaves (texture `resource` of
// their primitive lists) draw a blur belt and a billboard tail behind it, shed sparkling sparks
// along its path and throw short lines, all of `rgb`; `scale` sizes them (1: a circle of four
// units).
void UbAddTrails(UbTrunkData* trunk, uint32_t resource, const float (&rgb)[3], float scale, float frames);

// A trunk whose one hidden leaf (texture `resource` of its primitive list) draws a billboard
// tail of `rgb` behind the trunk's place, `width` wide at its head and narrowing to a point,
// for `frames` frames (negative: until the trunk is ended), e.g. behind a thrown object.
UbTrunkData UbTailTrunk(uint32_t resource, const float (&rgb)[3], float width, float frames);

// A burst of quads (a primitive leaf of texture `resource`, `size` across): `count` at the start
// and `count` more every `every` frames for `emitFor` frames (only the first when `every` is
// negative), each living `life` frames, moving through `moves` (translate random goal keys in
// turn) and fading by `fade` (alpha keys) at full colour; `flags` are the leaf's. The trunk ends
// after `frames` (never when negative).
struct UbBurst {
    uint32_t flags = 0;
    uint32_t resource = 0;
    int count = 1;
    float size = 1.0f;
    float life = 10.0f, every = -1.0f, emitFor = 0.0f, frames = -1.0f;
    UbKeyRecords moves;
    UbKeyRecords fade;
};
UbTrunkData UbBurstTrunk(const UbBurst& b);
