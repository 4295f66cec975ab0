// Key records and parameter blocks of the goal-type commands.
#include "tools/ulfrexwriter/ub_params.h"

namespace {

// The goal keys share their tail: interpolation, duration, power, curve, [position mode and
// node], continue flag, jump index.
void GoalTail(UbBlock& b, uint32_t interpolation, const float* duration, const float* power, unsigned ranges,
              uint32_t curve, const int32_t* position, uint32_t next, int32_t jump) {
    b.U32(interpolation);
    for (unsigned i = 0; i < ranges; ++i) b.F32(duration[i]);
    for (unsigned i = 0; i < ranges; ++i) b.F32(power[i]);
    b.U32(curve);
    if (position) b.I32(position[0]).I32(position[1]);
    b.U32(next).I32(jump);
}

UbBlock Goal(const UbGoalKey& k, unsigned axes, bool position) {
    UbBlock b;
    for (unsigned i = 0; i < axes; ++i) b.F32(k.goal[i]);
    const int32_t pos[] = {k.positionMode, k.node};
    GoalTail(b, k.interpolation, &k.duration, &k.power, 1, k.curve, position ? pos : nullptr, k.next, k.jump);
    return b;
}

UbBlock RandomGoal(const UbRandomGoalKey& k, unsigned axes, bool position) {
    UbBlock b;
    for (unsigned i = 0; i < axes; ++i) b.F32(k.goal[i][0]).F32(k.goal[i][1]);
    const int32_t pos[] = {k.positionMode, k.node};
    GoalTail(b, k.interpolation, k.duration, k.power, 2, k.curve, position ? pos : nullptr, k.next, k.jump);
    return b;
}

}  // namespace

UbKeyRecords UbParamIds(const std::vector<uint32_t>& ids) {
    UbKeyRecords r;
    for (uint32_t id : ids) r.push_back(UbBlock().U32(id));
    return r;
}

UbBlock UbTranslateGoalKey(const UbGoalKey& k) { return Goal(k, 3, true); }
UbBlock UbVectorGoalKey(const UbGoalKey& k) { return Goal(k, 3, false); }
UbBlock UbScalarGoalKey(const UbGoalKey& k) { return Goal(k, 1, false); }
UbBlock UbTranslateRandomGoalKey(const UbRandomGoalKey& k) { return RandomGoal(k, 3, true); }
UbBlock UbVectorRandomGoalKey(const UbRandomGoalKey& k) { return RandomGoal(k, 3, false); }
UbBlock UbScalarRandomGoalKey(const UbRandomGoalKey& k) { return RandomGoal(k, 1, false); }

UbBlock UbTranslateSplineKey(const UbSplineKey& k) {
    return UbBlock().F32s({k.time, k.x, k.y, k.z, k.tension, k.continuity, k.bias, k.easeTo, k.easeFrom});
}

UbBlock UbSendParamSplineKey(const UbSplineKey& k) {
    return UbBlock().F32s({k.time, k.x, k.tension, k.continuity, k.bias, k.easeTo, k.easeFrom});
}

UbBlock UbIdsBlock(const std::vector<uint32_t>& ids) { return UbBlock().Link(UbEntryList(UbParamIds(ids))); }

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
