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

// A telop: its id, the sprite bank with its crops, scene and texture entries, and the bank's
// layouts for the wide screen and for 4:3.
struct EventStageTelop {
    int id, bank, cropsEntry, sceneEntry, textureEntry, layoutWide, layout4by3;
};

// A spoken line with its subtitle: the font's line, the frames it stands and the voice (-1: none).
struct EventStageCall {
    int line, frames;
    int32_t voice;
};

// What comes with a scene's last wave when its boss is near: the boss's music, a cue, a telop.
struct EventStageWarning {
    int32_t music, cue;
    EventStageTelop telop;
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
    // What a scene may add; one that leaves them out shows and says nothing more.
    int fontBank = -1, fontEntry = 0;            // the subtitles' font, set up with the world
    const EventStageTelop* title = nullptr;      // shown as the scene fades in
    const EventStageCall* call = nullptr;        // said as the scene fades in
    const EventStageWarning* warning = nullptr;  // as the last wave comes
    st01::P3 containerAt = {-16, 0, -100};       // where a fork's container stands
};

// The scene's script: banks, world, lights, types, the walk and its waves, the way on.
void EventStageWriteScene(const EventStageScene& s, std::vector<int32_t>* words, int32_t (*index)[2]);
