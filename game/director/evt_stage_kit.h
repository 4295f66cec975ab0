// What the stages' scene writers share: one enemy of a wave (its place in the scene's layout,
// type, first state and the frames it waits there), a scene's light and fog, and the records
// that set them; and the walk of the later stages' scenes, written from their layout.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/stage02_layout.h"

struct EventStageSpawn {
    int site;
    int type;
    int state;
    int wait;
    int32_t flags = 0;  // beside its type's (a car rider's boarding)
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

// A type a stage brings out: its hit shapes, its effect set (set -1: none; types sharing one set
// it up once), a bank it needs beside the stage's (-1: none) and the spawn flags it comes with
// beside the stage's own (an equipped zombie's weapon, a jumper's side jumps).
struct EventStageType {
    int type, shapesBank, shapesEntry;
    int set, setBank, setData, setResources;
    int bank;
    int32_t flags;
};

struct EventStageWave {
    int key;
    int count;
    EventStageSpawn spawns[4];
};

// One walked scene: the camera walks its layout's keys, a wave at each of two stops; at a fork a
// branch container stands by the way (opened, the scene-branch word holds 292 and `other`
// follows, else 291 keeps to `kept`).
struct EventStageScene {
    int stage, row;
    const st02::Scene* layout;
    EventStageWave waves[2];
    EventStageLight light;
    bool fork;
    int worldBank, worldObject, collisionEntry, cameraEntry;
    const EventStageType* types;
    int typeCount;
    int32_t music;  // requested as the scene begins; -1 none
    int32_t cueDoor, cueOther;
    int kept, other;  // other -1: no branch
    bool fadeOut;     // false: cut straight to `kept` (a boss scene that fades in by itself)
    bool forkGoes;    // the container is taken away as the scene ends
    // What the scene stands up beside its world once its types are set (a car), or null.
    void (*setUp)(EventScriptBuilder* b) = nullptr;
};

// The scene's script: banks, world, lights, types, the walk and its waves, the way on.
void EventStageWriteScene(const EventStageScene& s, std::vector<int32_t>* words, int32_t (*index)[2]);
