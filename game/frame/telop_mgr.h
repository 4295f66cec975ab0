// The telop manager's factory and flat functions; neutral until the manager is built.
#pragma once

class MlTask;

MlTask* new_TelopMgr(MlTask* parent);
void TelopMgr_KillTelopAll();
void TelopMgr_StartCrossFade();
void TelopMgr_FinishCrossFade();
// The information caption of `kind` (the fixed caption bank's crops, scene and texture); 0
// without the manager.
int CreateInfoTelop(int kind);
// Removes the first information caption still shown; 0 when none.
int KillInfoTelop();
// 1 when no telop of the id remains (also without the manager).
int TelopMgr_IsEndTheID(int id);
