// The program's own event scripts: one short script per row (select, scene init, a timed wait
// and the end of the event) for every stage group and the extra rows, written with the builder;
// the first stage's scenes cut to the next one instead, its last ending the event.
#include <cstring>

#include "game/director/evt_script.h"

int32_t EventFloatWord(float v) {
    int32_t w;
    memcpy(&w, &v, 4);
    return w;
}

float EventWordFloat(int32_t w) {
    float v;
    memcpy(&v, &w, 4);
    return v;
}

EventScriptBuilder& EventScriptBuilder::Op(int32_t opcode, std::initializer_list<int32_t> payload) {
    words.push_back(opcode);
    words.push_back(int32_t(payload.size()));
    words.insert(words.end(), payload.begin(), payload.end());
    return *this;
}

EventScriptBuilder& EventScriptBuilder::OpF(int32_t opcode, std::initializer_list<float> payload) {
    words.push_back(opcode);
    words.push_back(int32_t(payload.size()));
    for (float f : payload) words.push_back(EventFloatWord(f));
    return *this;
}

EventScriptBuilder& EventScriptBuilder::Body() {
    index[kEventSectionBody][1] = int32_t(words.size());
    return *this;
}

namespace {

constexpr int kKindGame = 0, kKindAdvertise = 4, kKindEnding = 5;
constexpr int kSceneFrames = 60;
// The first stage's scenes run one after the other to its end, each a little shorter.
constexpr int kChainedSceneFrames = 30;

struct Script {
    std::vector<int32_t> words;
    int32_t index[kEventIndexEntries][2];
};

// A scene that waits and ends the event, or, given a next scene, cuts to it.
Script Short(int kind, int next = -1) {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kind}).Body().Op(EVENT_SCENEINIT, {kind});
    if (next < 0)
        b.Op(EVENT_WAIT, {kEvWaitTime, kSceneFrames, 0}).Op(EVENT_ENDEVENT);
    else
        b.Op(EVENT_WAIT, {kEvWaitTime, kChainedSceneFrames, 0}).Op(EVENT_CHANGESCENE, {kEvRouteAny, next, kEvCut});
    Script s;
    s.words = b.words;
    memcpy(s.index, b.index, sizeof s.index);
    return s;
}

constexpr int kRows[kEventStageGroups] = {8, 17, 10, 5, 7, 7, 3};
constexpr int kAllRows = 8 + 17 + 10 + 5 + 7 + 7 + 3;

struct Tables {
    Script scripts[kAllRows + kEventExtraRows];
    EVENT_TABLE_ROW rows[kAllRows];
    EVENT_TABLE_ROW extra[kEventExtraRows];
    Tables() {
        int n = 0;
        for (int g = 0; g < kEventStageGroups; ++g)
            for (int r = 0; r < kRows[g]; ++r, ++n) {
                scripts[n] = g == 0 && r + 1 < kRows[g] ? Short(kKindGame, r + 1) : Short(kKindGame);
                rows[n] = {scripts[n].words.data(), scripts[n].index, kEventIndexEntries};
            }
        const int kinds[kEventExtraRows] = {kKindGame, kKindAdvertise, kKindEnding};
        for (int r = 0; r < kEventExtraRows; ++r) {
            scripts[kAllRows + r] = Short(kinds[r]);
            extra[r] = {scripts[kAllRows + r].words.data(), scripts[kAllRows + r].index, kEventIndexEntries};
        }
    }
};

Tables s_tables;

}  // namespace

const int g_EventDataRows[kEventStageGroups] = {8, 17, 10, 5, 7, 7, 3};
const EVENT_TABLE_ROW* const g_EventData[kEventStageGroups] = {
    s_tables.rows,      s_tables.rows + 8,  s_tables.rows + 25, s_tables.rows + 35,
    s_tables.rows + 40, s_tables.rows + 47, s_tables.rows + 54,
};
const EVENT_TABLE_ROW* const g_ExtraEventData = s_tables.extra;
