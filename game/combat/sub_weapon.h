// The thrown sub-weapon as the attack scans know it: a task and a body of kind 0x100 whose
// hit receiver gets the bounce messages of its flight.
#pragma once

#include "framework/task/ml_task.h"
#include "game/combat/chara_collision.h"

class CSubWeapon : public MlTask, public CCharaCollision {
public:
    CSubWeapon(MlTask* parent, const KfMatrixQXGL* base, const ZvCollisionCapsule* capsule)
        : MlTask(parent), CCharaCollision(base, capsule, kNoModelMark, nullptr, kBodySubWeapon) {}
};

// Throws a player's sub-weapon from start with the initial velocity, flying in world space or
// in the camera's frame; 0 until the sub-weapon manager exists.
int SWMgr_CreateSubWeapon(int player, const KfVectorQXGL* start, const KfVectorQXGL* velocity, int world);
// The explosion pulse of sub-weapon slot 0 to 2 (nonzero for the one frame after it exploded,
// its position copied out while set); 0 until the sub-weapon manager exists.
int SWMgr_GetExplodeFlag(int slot, KfVectorQXGL* position);
