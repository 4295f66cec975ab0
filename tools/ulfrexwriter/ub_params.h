// Builders of the goal-type commands' key records (goal, random goal and spline keys), their
// key and parameter id lists, and of commands with a parameter block (the value commands'
// blocks are their fields in order, after the id list word of the send-param forms).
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
