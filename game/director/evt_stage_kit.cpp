// The stages' shared scene records.
#include "game/director/evt_stage_kit.h"

void EventStageLightAndFog(EventScriptBuilder* b, const EventStageLight& l) {
    auto f = [](float v) { return EventFloatWord(v); };
    for (int scene : {1, 2, 4}) {
        b->Op(EVENT_AMBIENT, {scene, f(l.ambient[0]), f(l.ambient[1]), f(l.ambient[2])});
        b->Op(EVENT_LIGHTSET, {kEvLightParallel, scene, 0, f(l.colour[0]), f(l.colour[1]), f(l.colour[2]),
                               f(l.dir[0]), f(l.dir[1]), f(l.dir[2])});
    }
    b->Op(EVENT_FOGSET, {f(l.fog[0]), f(l.fog[1]), f(l.fog[2]), f(l.fogNear), f(l.fogFar)});
}
