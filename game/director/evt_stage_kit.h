// What the stages' scene writers share: one enemy of a wave (its place in the scene's layout,
// type, first state and the frames it waits there), a scene's light and fog, and the records
// that set them.
#pragma once

#include "game/director/evt_script.h"

struct EventStageSpawn {
    int site;
    int type;
    int state;
    int wait;
};

struct EventStageLight {
    float ambient[3];
    float colour[3];
    float dir[3];
    float fog[3];
    float fogNear, fogFar;
};

// The ambient and the parallel light of the light scenes the world and its enemies are drawn
// in, then the fog.
void EventStageLightAndFog(EventScriptBuilder* b, const EventStageLight& l);
