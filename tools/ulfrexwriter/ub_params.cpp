// Key records and parameter blocks of the goal-type commands and the particle emitters.
#include "tools/ulfrexwriter/ub_params.h"

namespace {

// The goal keys share their tail: interpolation, duration, power, curve, [position mode and
// node], continue flag, jump index.
void GoalTail(UbBlock& b, uint32_t interpolation, const float* duration, const float* power, unsigned ranges,
              uint32_t curve, const int32_t* position, uint32_t next, int32_t jump) {
    b.U32(interpolation);
    // Both durations come before both powers when `ranges` is 2; they are not written as duration
    // and power pairs.
    for (unsigned i = 0; i < ranges; ++i) b.F32(duration[i]);
    for (unsigned i = 0; i < ranges; ++i) b.F32(power[i]);
    b.U32(curve);
    // A null `position` leaves the two values out altogether instead of writing zeros, so the two
    // forms of a key differ in length.
    if (position) b.I32(position[0]).I32(position[1]);
    b.U32(next).I32(jump);
}

// Writes `n` pairs, low index first. A single pair is passed by its address with `n` = 1, a
// three-axis array by its name with `n` = 3.
UbBlock& Ranges(UbBlock& b, const float (*r)[2], unsigned n) {
    for (unsigned i = 0; i < n; ++i) b.F32(r[i][0]).F32(r[i][1]);
    return b;
}

// Turns each element into its own block with `values`, keeping their order, and joins the blocks
// into one entry list. It serves the emitter nodes as well as the keys.
template <class K, class F>
UbBlock KeyList(const std::vector<K>& keys, F values) {
    std::vector<UbBlock> v;
    for (const K& k : keys) v.push_back(values(k));
    return UbEntryList(v);
}

// The shared fields of commands 101 and 103, in block order.
void AreaFields(UbBlock& b, const UbParticleArea& e) {
    b.F32s({e.offset[0], e.offset[1], e.offset[2]}).I32(e.cameraRelative).F32(e.radius);
    b.F32s({e.box[0], e.box[1], e.box[2]});
    Ranges(b, &e.width, 1);
    Ranges(b, &e.height, 1);
    // The scale list is linked whatever `scaleOn` says, so the fields after it keep their places
    // when scaling is off.
    b.I32(e.keepAspect).I32(e.scaleOn).Link(KeyList(e.scaleKeys, UbScaleKeyValues)).I32(e.scaleLoop);
    b.I32(e.colorMode).I32(e.blend).I32(e.pool).F32(e.interval).I32(e.count).I32(e.limitMode).F32(e.limit);
    Ranges(b, &e.angle, 1);
    b.I32(e.angleMode).I32(e.velocityMode);
    // Three axes give six floats here, while `radial` below is a single pair.
    Ranges(b, e.velocity, 3);
    Ranges(b, &e.radial, 1);
    Ranges(b, e.acceleration, 3);
    b.I32(e.removalMode).F32(e.removalValue).F32(e.preRoll);
    b.Link(KeyList(e.colorKeys, UbParticleColorKeyValues)).I32(e.colorLoop);
    b.I32(e.cellOn).I32(e.texture).U32(e.surface).F32(e.cellFrames).I32(e.cellLoop);
    b.I32(e.across).I32(e.down).I32(e.startCell).I32(e.endCell).I32(e.cellDirection).I32(e.randomCell);
}

// Only the first `axes` goals are written. With three axes and a position the record has 11
// values: 3 goals, interpolation, duration, power, curve, 2 for the position, continue flag and
// jump.
UbBlock Goal(const UbGoalKey& k, unsigned axes, bool position) {
    UbBlock b;
    for (unsigned i = 0; i < axes; ++i) b.F32(k.goal[i]);
    const int32_t pos[] = {k.positionMode, k.node};
    GoalTail(b, k.interpolation, &k.duration, &k.power, 1, k.curve, position ? pos : nullptr, k.next, k.jump);
    return b;
}

// Like `Goal`, but each axis has a pair of goals, and duration and power are pairs too. Three axes
// with a position give 16 values: 6 goals, then a tail of 10.
UbBlock RandomGoal(const UbRandomGoalKey& k, unsigned axes, bool position) {
    UbBlock b;
    for (unsigned i = 0; i < axes; ++i) b.F32(k.goal[i][0]).F32(k.goal[i][1]);
    const int32_t pos[] = {k.positionMode, k.node};
    GoalTail(b, k.interpolation, k.duration, k.power, 2, k.curve, position ? pos : nullptr, k.next, k.jump);
    return b;
}

}  // namespace

// One record of a single word for each id, in the order given; duplicates are kept.
UbKeyRecords UbParamIds(const std::vector<uint32_t>& ids) {
    UbKeyRecords r;
    for (uint32_t id : ids) r.push_back(UbBlock().U32(id));
    return r;
}

// This key and the next two differ only in the number of axes and in whether the position mode and
// node are written; the wrong one shifts every field behind the goals.
UbBlock UbTranslateGoalKey(const UbGoalKey& k) { return Goal(k, 3, true); }
UbBlock UbVectorGoalKey(const UbGoalKey& k) { return Goal(k, 3, false); }
UbBlock UbScalarGoalKey(const UbGoalKey& k) { return Goal(k, 1, false); }
// A short form for a key with only a value, a duration and a continue flag; the other fields keep
// the defaults of `UbGoalKey`.
UbBlock UbScalarGoalKey(float value, float duration, uint32_t next) {
    UbGoalKey k;
    k.goal[0] = value;
    k.duration = duration;
    k.next = next;
    return UbScalarGoalKey(k);
}
UbBlock UbTranslateRandomGoalKey(const UbRandomGoalKey& k) { return RandomGoal(k, 3, true); }
UbBlock UbVectorRandomGoalKey(const UbRandomGoalKey& k) { return RandomGoal(k, 3, false); }
UbBlock UbScalarRandomGoalKey(const UbRandomGoalKey& k) { return RandomGoal(k, 1, false); }

UbBlock UbTranslateSplineKey(const UbSplineKey& k) {
    return UbBlock().F32s({k.time, k.x, k.y, k.z, k.tension, k.continuity, k.bias, k.easeTo, k.easeFrom});
}

// The one-value form of the spline key: `y` and `z` are ignored, which leaves seven floats instead
// of nine.
UbBlock UbSendParamSplineKey(const UbSplineKey& k) {
    return UbBlock().F32s({k.time, k.x, k.tension, k.continuity, k.bias, k.easeTo, k.easeFrom});
}

UbBlock UbIdsBlock(const std::vector<uint32_t>& ids) { return UbBlock().Link(UbEntryList(UbParamIds(ids))); }

// The place of a list in the block tells what it is for, so an empty list must still be passed to
// keep the later ones in position.
UbBlock UbListsBlock(const std::vector<UbKeyRecords>& lists) {
    UbBlock b;
    for (const UbKeyRecords& l : lists) b.Link(UbEntryList(l));
    return b;
}

UbMomData UbMom(uint32_t kind, const UbBlock& params, float start, float end, uint32_t flags) {
    UbMomData m;
    m.kind = kind;
    m.params = params;
    m.start = start;
    m.end = end;
    m.flags = flags;
    return m;
}

// Here the tension group sits between the values and the easing, as in the spline keys, but with
// two axes and a duration in front.
UbBlock UbScaleKeyValues(const UbScaleKey& k) {
    return UbBlock().F32s({k.duration, k.x, k.y, k.tension, k.continuity, k.bias, k.easeIn, k.easeOut});
}

UbBlock UbParticleColorKeyValues(const UbParticleColorKey& k) {
    return UbBlock().F32s({k.duration, k.r, k.g, k.b, k.a});
}

// Has the shape `KeyList` expects of a converter; the ND block uses it to write its nodes as list
// entries.
UbBlock UbMomParam(const UbEmitterNode& n) {
    UbBlock b;
    b.U32(n.node).F32(n.radius).F32s({n.direction[0], n.direction[1], n.direction[2]}).F32(n.pull);
    return b.I32(n.count).I32(n.turnVelocity).I32(n.turnAcceleration);
}

// Its own head of nine values goes before the shared area fields: the type, three direction
// ranges, the area and the emission flag.
UbBlock UbParticleBillboardExBlock(const UbParticleBillboardEx& p) {
    UbBlock b;
    b.I32(p.billboardType);
    Ranges(b, p.direction, 3);
    b.I32(p.area).I32(p.worldEmission);
    AreaFields(b, p.e);
    return b;
}

// The same shared fields as the Ex block behind a head of only two values, so a change to
// `AreaFields` alters both commands.
UbBlock UbParticleBillboardPVBlock(const UbParticleBillboardPV& p) {
    UbBlock b;
    b.I32(p.area).I32(p.coordinateMode);
    AreaFields(b, p.e);
    return b;
}

// Close to `AreaFields` but not the same layout: it has no `count`, `radial` or `cellDirection`,
// and adds drag, a life range and a fade. It therefore writes its fields itself.
UbBlock UbParticleBillboardNDBlock(const UbParticleBillboardND& p) {
    UbBlock b;
    b.I32(p.shape);
    Ranges(b, &p.followDecay, 1);
    Ranges(b, &p.width, 1);
    Ranges(b, &p.height, 1);
    b.I32(p.keepAspect).I32(p.scaleOn).Link(KeyList(p.scaleKeys, UbScaleKeyValues)).I32(p.scaleLoop);
    b.I32(p.colorMode).I32(p.blend).I32(p.pool).F32(p.interval).I32(p.limitMode).F32(p.limit);
    Ranges(b, &p.angle, 1);
    b.I32(p.directionMode).I32(p.velocityMode);
    Ranges(b, p.velocity, 3);
    Ranges(b, p.acceleration, 3);
    b.F32(p.drag).I32(p.dragStops);
    Ranges(b, &p.life, 1);
    b.F32(p.fade).F32(p.preRoll).Link(KeyList(p.colorKeys, UbParticleColorKeyValues)).I32(p.colorLoop);
    b.I32(p.cellOn).I32(p.texture).U32(p.surface).F32(p.cellFrames).I32(p.cellLoop);
    b.I32(p.across).I32(p.down).I32(p.startCell).I32(p.endCell).I32(p.randomCell);
    // The nodes come last, as a linked list, so their number does not move any other field.
    return b.Link(KeyList(p.nodes, UbMomParam));
}

// The common base for the leaves that only carry effects. It lives for the whole span and has no
// lists yet; the callers add their own commands.
UbLeafControl UbHiddenLeaf(uint32_t resource, float frames) {
    UbLeafControl leaf;
    leaf.flags = 0x002 | 0x080 | kUbLeafTranslucent;
    leaf.nodeKind = 8;
    leaf.lifeMin = frames;
    leaf.emitInterval = 100000.0f;  // one, at the start
    leaf.emitDuration = 1.0f;
    leaf.resources[0] = {resource};
    return leaf;
}

// Appends two branches to `trunk`, which must not be null. Sizes, speeds and distances follow
// `scale`, while times are in frames and do not.
void UbAddSparks(UbTrunkData* trunk, uint32_t resource, const float (&rgb)[3], float scale, float frames) {
    // Full alpha down to none over 30, the same figure as `removalValue` below, so a spark has
    // faded out when it is removed.
    const std::vector<UbParticleColorKey> fading = {{0, rgb[0], rgb[1], rgb[2], 1}, {30, rgb[0], rgb[1], rgb[2], 0}};
    // Billboards thrown out of a small sphere, falling back, rolled along their flight.
    UbParticleBillboardEx ex;
    ex.area = 1;
    UbParticleArea& e = ex.e;
    e.radius = 0.5f * scale;
    e.width[0] = 0.4f * scale, e.width[1] = 0.8f * scale;
    e.keepAspect = 1;
    e.blend = 4;
    e.pool = 24;
    e.interval = 2.0f;
    e.count = 3;
    e.angleMode = 2;
    e.velocityMode = 1;
    e.radial[0] = 0.15f * scale, e.radial[1] = 0.35f * scale;
    // Both ends of the range are equal, which makes the fall the same for every particle.
    e.acceleration[1][0] = e.acceleration[1][1] = -0.004f * scale;
    e.removalValue = 30.0f;
    e.colorKeys = fading;
    // Point sprites drifting up out of a sphere, shrinking, left in the world.
    UbParticleBillboardPV pv;
    pv.coordinateMode = 1;
    // Takes over everything set above, such as the blend, the colour keys and the removal value,
    // so `e` must be complete by here. The lines below change only what differs.
    pv.e = e;
    pv.e.radius = scale;
    pv.e.width[0] = 0.3f * scale, pv.e.width[1] = 0.5f * scale;
    pv.e.pool = 16;
    pv.e.interval = 3.0f;
    pv.e.count = 2;
    pv.e.angleMode = 0;
    pv.e.velocityMode = 0;
    // Sideways the range is even about zero, so the drift has no preferred direction; the upward
    // range further down is wholly positive.
    pv.e.velocity[0][0] = pv.e.velocity[2][0] = -0.05f * scale;
    pv.e.velocity[0][1] = pv.e.velocity[2][1] = 0.05f * scale;
    pv.e.velocity[1][0] = 0.02f * scale, pv.e.velocity[1][1] = 0.08f * scale;
    // Cancels the fall copied from `e`; otherwise these sprites would be pulled down as well.
    pv.e.acceleration[1][0] = pv.e.acceleration[1][1] = 0.0f;
    pv.e.scaleOn = 1;
    // The shrinking ends at 30, together with the colour keys.
    pv.e.scaleKeys = {{0, 1, 1}, {30, 0.3f, 0.3f}};
    UbLeafControl leaf = UbHiddenLeaf(resource, frames);
    UbMomList list;
    list.moms = {UbMom(101, UbParticleBillboardExBlock(ex), 0.0f, frames),
                 UbMom(103, UbParticleBillboardPVBlock(pv), 0.0f, frames)};
    leaf.lists = {list};
    UbBranchData sparks;
    sparks.endFrame = frames;
    sparks.leaves = {leaf};
    // Sprites from two points either side of the first leaf, slowed to a stop, fading and drawn a
    // little nearer the camera.
    UbParticleBillboardND nd;
    nd.width[0] = 0.3f * scale, nd.width[1] = 0.6f * scale;
    nd.keepAspect = 1;
    nd.blend = 4;
    nd.pool = 16;
    nd.interval = 4.0f;
    nd.velocity[1][0] = 0.05f * scale, nd.velocity[1][1] = 0.1f * scale;
    nd.drag = -0.03f;
    nd.dragStops = 1;
    nd.life[0] = 20.0f, nd.life[1] = 30.0f;
    nd.fade = 10.0f;
    // Only the opaque first key is taken, since the fading here is given by `fade`.
    nd.colorKeys = {fading[0]};
    nd.nodes = {UbEmitterNode(), UbEmitterNode()};
    for (int i = 0; i < 2; ++i) {
        nd.nodes[i].radius = 0.3f * scale;
        // The first node gets +2 and the second -2 times `scale`: with a scale of 0.5 they are at
        // +1 and -1.
        nd.nodes[i].direction[0] = (i ? -2.0f : 2.0f) * scale;
        nd.nodes[i].pull = 0.5f * scale;
    }
    // `leaf` is used again for the second branch with a fresh list, so it must already have been
    // stored in `sparks` before this line.
    leaf.lists = {UbMomList()};
    leaf.lists[0].moms = {UbMom(106, UbParticleBillboardNDBlock(nd), 0.0f, frames)};
    UbBranchData follower;
    follower.endFrame = frames;
    follower.coordinateMode = 2;  // at the other branch's first leaf, its nodes the ones followed
    // The index `sparks` is about to get. With 3 branches in the trunk it becomes 3 and the
    // follower 4, which holds only while `sparks` is pushed first and nothing is pushed in
    // between.
    follower.otherBranch = static_cast<uint32_t>(trunk->branches.size());
    follower.leaves = {leaf};
    trunk->branches.push_back(sparks);
    trunk->branches.push_back(follower);
}

// The branch and the trunk end at the same frame, so neither outlasts the other.
UbTrunkData UbOneLeafTrunk(const UbLeafControl& leaf, float frames) {
    UbBranchData b;
    b.endFrame = frames;
    b.leaves = {leaf};
    UbTrunkData t;
    t.endFrame = frames;
    t.branches = {b};
    return t;
}

UbBlock UbParallelLightBlock(int32_t mode) { return UbBlock().I32(mode).F32(0.0f); }

UbBlock UbAmbientLightBlock(int32_t source, float r, float g, float b) {
    return UbBlock().I32(source).F32s({r, g, b});
}

UbBlock UbPostEffect2Block(int32_t type) { return UbBlock().I32(type); }

UbBlock UbShadowSetBlock(const UbShadowSet& s) {
    return UbBlock().I32(s.set).F32s({s.fov, s.nearClip, s.farClip, s.offset});
}

UbBlock UbShadowCtrlBlock(int32_t cast, int32_t noCastAnimated, int32_t noReceive) {
    return UbBlock().I32(cast).I32(noCastAnimated).I32(noReceive);
}

// The parameter is a reference to an array of seven, so a call with another length does not
// compile.
UbBlock UbUserUniformBlock(const float (&values)[7], int32_t ease) {
    UbBlock b;
    for (float v : values) b.F32(v);
    return b.I32(ease);
}

// Each motion becomes a separate record of 11 values. Their list is linked in the middle of the
// block, between the link length and `report`, so the number of motions does not shift the fields
// behind it.
UbBlock UbMotionSetBlock(const UbMotionSet& m) {
    std::vector<UbBlock> infos;
    for (const UbMotionInfo& i : m.infos)
        infos.push_back(UbBlock()
                            .U32(i.motion)
                            .F32s({i.speed, i.start, i.end})
                            .I32(i.loops)
                            .U32(i.slot)
                            .U32(i.phaseClock)
                            .U32(i.phaseLoops)
                            .F32s({i.loopHold, i.finalHold})
                            .U32(i.wholeRange));
    return UbBlock()
        .U32(m.selection)
        .I32(m.repeats)
        .U32(m.pick)
        .U32(m.link)
        .F32(m.linkLength)
        .Link(UbEntryList(infos))
        .U32(m.report)
        .U32(m.words[0])
        .U32(m.words[1]);
}

UbBlock UbGetObjectBlock(int32_t slot) { return UbBlock().I32(slot); }

UbBlock UbTranslateEraseBlock(int32_t axes, int32_t source) { return UbBlock().I32(axes).I32(source); }

// A zero word follows `last` and another follows `offsetA`, but none follows `offsetB`, where
// `uPerLength` comes directly. The layout depends on keeping both zeros.
UbBlock UbScratchBlock(const UbScratch& s) {
    UbBlock b;
    b.I32(s.bossGate).I32(s.vertices).F32s({s.first, s.last}).U32(0);
    b.F32s({s.offsetA[0], s.offsetA[1], s.offsetA[2]}).U32(0);
    b.F32s({s.offsetB[0], s.offsetB[1], s.offsetB[2]});
    return b.F32(s.uPerLength).I32(s.seed).F32s({s.widthJitter, s.lengthJitter});
}

namespace {

// Eleven values for one edge; the belt block writes edge `a` and then edge `b` with it, so both
// always have the same layout.
void BeltEdge(UbBlock& b, const UbBeltEdge& e) {
    b.I32(e.node).F32s({e.offset[0], e.offset[1], e.offset[2], e.color[0], e.color[1], e.color[2], e.alpha});
    b.I32(e.widthMode).F32(e.widthAmount).F32(e.textureStep);
}

}  // namespace

UbBlock UbBlurBeltBlock(const UbBlurBelt& p) {
    UbBlock b;
    b.I32(p.timing).F32s({p.start, p.life, p.fade}).I32(p.history).I32(p.segments).F32(p.alphaDecrease);
    b.I32(p.shape).I32(p.blend);
    BeltEdge(b, p.a);
    BeltEdge(b, p.b);
    return b.I32(p.colorSource).F32(p.pull).F32s({p.rect[0], p.rect[1], p.rect[2], p.rect[3]});
}

// The plain belt block with one float at its end, so any change to `UbBlurBeltBlock` changes this
// one too.
UbBlock UbBlurBelt2Block(const UbBlurBelt& p, float textureLength) { return UbBlurBeltBlock(p).F32(textureLength); }

UbBlock UbBillboardTailBlock(const UbBillboardTail& p) {
    UbBlock b;
    b.I32(p.bypass).F32s({p.start, p.life, p.fade}).I32(p.history).I32(p.segments).F32(p.alphaDecrease);
    b.I32(p.textureMode).I32(p.blend).I32(p.node).F32s({p.headWidth, p.tailWidth}).I32(p.joint).I32(p.path);
    b.F32s({p.offset[0], p.offset[1], p.offset[2], p.color[0], p.color[1], p.color[2], p.alpha});
    b.I32(p.colorSource).F32(p.pull).F32s({p.rect[0], p.rect[1], p.rect[2], p.rect[3]});
    return b.I32(p.sections);
}

// Follows the order of `AreaFields` in many places, but has `speed` where that has `radial`, and
// no interval, count or pre-roll values, so the two cannot share code as they are.
UbBlock UbSparklingTailBlock(const UbSparklingTail& p) {
    UbBlock b;
    b.I32(p.path).F32(p.start).I32(p.count[0]).I32(p.count[1]).I32(p.node);
    b.F32s({p.offset[0], p.offset[1], p.offset[2]});
    Ranges(b, &p.width, 1);
    Ranges(b, &p.height, 1);
    b.I32(p.keepAspect).I32(p.scaleOn).Link(KeyList(p.scaleKeys, UbScaleKeyValues)).I32(p.scaleLoop);
    b.I32(p.colorMode).I32(p.blend).I32(p.pool).I32(p.limitMode).F32(p.limit);
    Ranges(b, &p.angle, 1);
    b.I32(p.rollMode).I32(p.velocityMode);
    Ranges(b, p.velocity, 3);
    Ranges(b, &p.speed, 1);
    Ranges(b, p.acceleration, 3);
    b.I32(p.removalMode).F32(p.removalValue);
    b.Link(KeyList(p.colorKeys, UbParticleColorKeyValues)).I32(p.colorLoop);
    b.I32(p.cellOn).I32(p.texture).U32(p.surface).F32(p.cellFrames).I32(p.cellLoop);
    return b.I32(p.across).I32(p.down).I32(p.startCell).I32(p.endCell).I32(p.cellDirection).I32(p.randomCell);
}

UbBlock UbLineExBlock(const UbLineEx& p) {
    UbBlock b;
    b.I32(p.drawType).I32(p.points).I32(p.area).F32s({p.centre[0], p.centre[1], p.centre[2]});
    // The zero word after `width` is part of the layout and holds the place before `blend`.
    b.I32(p.cameraRelative).F32(p.radius).F32s({p.box[0], p.box[1], p.box[2]}).F32(p.width).U32(0);
    b.I32(p.blend).F32s({p.emissionEnd, p.interval, p.life, p.preRoll}).I32(p.perBurst).I32(p.velocityMode);
    Ranges(b, p.velocity, 3);
    Ranges(b, &p.radial, 1);
    Ranges(b, p.acceleration, 3);
    b.F32(p.speedChange).I32(p.clamp);
    return b.Link(KeyList(p.colorKeys, UbParticleColorKeyValues)).I32(p.colorLoop);
}

// Appends a moving branch and one that follows it. The trails need a moving point to stretch
// behind, so the first branch draws nothing itself and only supplies the motion.
void UbAddTrails(UbTrunkData* trunk, uint32_t resource, const float (&rgb)[3], float scale, float frames) {
    // Ends the effects 10 frames before the leaves: 60 frames give a life of 50. Spans of 10 or
    // less are used whole, which keeps the life from reaching zero or below.
    const float radius = 4.0f * scale, life = frames > 10.0f ? frames - 10.0f : frames;
    const std::vector<UbParticleColorKey> fading = {{0, rgb[0], rgb[1], rgb[2], 1}, {20, rgb[0], rgb[1], rgb[2], 0}};
    // A hidden leaf swung round a circle in the xy plane, once a second.
    UbLeafControl mover = UbHiddenLeaf(resource, frames);
    UbMomList swing;
    // The first move swings x and the second y, both by `radius`. Their last floats, 90 and 0, set
    // them a quarter turn apart; with equal values the path would be a straight line instead of a
    // circle.
    swing.moms = {UbMom(6, UbBlock().F32s({60, radius, -radius, 0, 0, 0, 0, 90}).U32(0).I32(1).I32(0)),
                  UbMom(6, UbBlock().F32s({60, 0, 0, radius, -radius, 0, 0, 0}).U32(0).I32(1).I32(0))};
    mover.lists = {swing};
    UbBranchData moving;
    moving.endFrame = frames;
    moving.leaves = {mover};
    // Behind it: a belt a scale tall, a tail narrowing to a point, sparks left along its path.
    UbBlurBelt belt;
    belt.life = life;
    belt.history = belt.segments = 15;
    // One over the segments plus one: 15 segments give 1/16 here, and the tail's 12 give 1/13.
    // Change the two numbers together.
    belt.alphaDecrease = 1.0f / 16.0f;
    belt.blend = 4;
    belt.b.offset[1] = 1.5f * scale;
    for (UbBeltEdge* e : {&belt.a, &belt.b})
        e->color[0] = rgb[0], e->color[1] = rgb[1], e->color[2] = rgb[2], e->alpha = 0.8f;
    UbBillboardTail tail;
    tail.life = life;
    tail.history = 15;
    tail.segments = 12;
    tail.alphaDecrease = 1.0f / 13.0f;
    tail.blend = 4;
    tail.headWidth = 0.8f * scale;
    tail.color[0] = rgb[0], tail.color[1] = rgb[1], tail.color[2] = rgb[2];
    UbSparklingTail sparks;
    sparks.path = 1;
    sparks.count[0] = 1, sparks.count[1] = 3;
    sparks.width[0] = 0.3f * scale, sparks.width[1] = 0.6f * scale;
    sparks.keepAspect = 1;
    sparks.blend = 4;
    sparks.pool = 64;
    sparks.limitMode = 2;
    sparks.limit = life;
    sparks.velocityMode = 1;
    sparks.speed[0] = 0.02f * scale, sparks.speed[1] = 0.08f * scale;
    // Matches the 20 of the second key in `fading`, so a spark is gone from view when it is
    // removed.
    sparks.removalValue = 20.0f;
    sparks.colorKeys = fading;
    // Copies the mover for its hidden-leaf settings, then drops its lists, so that the swing is
    // not applied a second time on top of the followed motion.
    UbLeafControl trails = mover;
    trails.lists = {UbMomList()};
    trails.lists[0].moms = {UbMom(120, UbBlurBeltBlock(belt), 0.0f, frames),
                            UbMom(122, UbBillboardTailBlock(tail), 0.0f, frames),
                            UbMom(105, UbSparklingTailBlock(sparks), 0.0f, frames)};
    // Short lines thrown out of the point, on a leaf of their own: they are drawn in the leaf's
    // space, the trails in the world's.
    UbLineEx lines;
    lines.points = 6;
    lines.radius = 0.5f * scale;
    lines.width = 0.15f * scale;
    lines.blend = 4;
    lines.emissionEnd = life;
    lines.interval = 6.0f;
    lines.life = 12.0f;
    lines.perBurst = 3;
    lines.velocityMode = 1;
    lines.radial[0] = 0.2f * scale, lines.radial[1] = 0.4f * scale;
    // The lines have their own second key, since they live 12 frames and not the 20 that `fading`
    // covers.
    lines.colorKeys = {fading[0], {12, rgb[0], rgb[1], rgb[2], 0}};
    UbLeafControl thrown = trails;
    // Replaces the three trail commands that came along with the copy of `trails`.
    thrown.lists[0].moms = {UbMom(102, UbLineExBlock(lines), 0.0f, frames)};
    UbBranchData follower;
    follower.endFrame = frames;
    follower.coordinateMode = 2;  // at the mover's leaf, its node the one followed
    // Taken before the pushes, so it is the index `moving` will have: 0 in an empty trunk, with
    // the follower at 1.
    follower.otherBranch = static_cast<uint32_t>(trunk->branches.size());
    follower.leaves = {trails, thrown};
    trunk->branches.push_back(moving);
    trunk->branches.push_back(follower);
}

// A tail on its own, with no moving branch. `width` is used as it is, without a scale, and the
// tail's start and life keep their defaults.
UbTrunkData UbTailTrunk(uint32_t resource, const float (&rgb)[3], float width, float frames) {
    UbBillboardTail tail;
    tail.history = 11;
    tail.segments = 12;
    tail.alphaDecrease = 1.0f / 13.0f;
    tail.blend = 4;
    tail.headWidth = width;
    tail.color[0] = rgb[0], tail.color[1] = rgb[1], tail.color[2] = rgb[2];
    UbLeafControl leaf = UbHiddenLeaf(resource, frames);
    UbMomList list;
    list.moms = {UbMom(122, UbBillboardTailBlock(tail), 0.0f, frames)};
    leaf.lists = {list};
    return UbOneLeafTrunk(leaf, frames);
}

UbTrunkData UbBurstTrunk(const UbBurst& b) {
    UbLeafControl c;
    c.flags = b.flags;
    c.nodeKind = 8;
    c.lifeMin = b.life;
    // A negative `every` asks for a single burst: an interval of 1000 against an emit duration of
    // 1 leaves no time for a second. With `every` = 5 and `emitFor` = 30 both pass through
    // unchanged.
    c.emitInterval = b.every < 0.0f ? 1000.0f : b.every;
    c.emitDuration = b.every < 0.0f ? 1.0f : b.emitFor;
    c.countMin = float(b.count);
    // Both extents take the same size.
    c.extent1 = c.extent2 = b.size;
    c.resources[0] = {b.resource};
    UbMomList l;
    l.moms = {UbMom(11, UbListsBlock({b.moves}).U32(0)),
              UbMom(204, UbListsBlock({{UbScalarGoalKey(1, 0, 0)}, {UbScalarGoalKey(1, b.life, 0)}, {UbScalarGoalKey(1, 0, 0)}, b.fade})
                             .U32(0)
                             .U32(0)
                             .U32(3))};
    c.lists = {l};
    return UbOneLeafTrunk(c, b.frames);
}
