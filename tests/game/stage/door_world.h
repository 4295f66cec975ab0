// The stage world with what the doors, shutters and props read: motion banks whose entries
// have the lengths a test names, a five-node door model and an effect bank of 22 trunks (trunk
// 13 with the branches 1000 and 2000) loaded as both article effect sets.
#pragma once

#include <initializer_list>
#include <utility>

#include "tests/game/stage/stage_world.h"

struct HitMsgParam;

class DoorWorld : public StageWorld {
protected:
    static constexpr int kModelBank = 207;  // entry 0 the door model, 1 and 2 the effect data
    static constexpr int kEffectTrunks = 22;

    // Bank `bank` holds `count` motions of 0..10, but those named (entry, last frame) run 0..last
    // (not for the data tree's stage banks, loaded already).
    void Motions(int bank, int count, std::initializer_list<std::pair<int, float>> lengths);
    // Bank `bank` as the data-tree generator wrote it, loaded.
    void TreeBank(int bank);
    // The door model and the effect sets.
    void ModelAndEffects();
    // A create record of `type` and `variation` in `state` on the door model, article id `id`.
    static SArticleCreateParam Door(int type, int variation, int state, int id = 1);
    static HitMsgParam Hit(int kind, int player = 0, int part = 0);
    // Entries of both lists (models and effect trunks) recorded into `env` so far this frame.
    static int Recorded(int env);
};
