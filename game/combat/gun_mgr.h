// What the game frame calls of the gun manager (players' guns and buttons): its factory and
// flat functions, neutral while the manager is not built.
#pragma once

class MlTask;

MlTask* new_GunMgr(MlTask* parent);
// 1 while the gun manager exists.
int GunMgr_IsExist();
