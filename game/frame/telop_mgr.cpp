// The telop manager's flat functions, neutral while the manager is not built.
#include "game/frame/telop_mgr.h"

MlTask* new_TelopMgr(MlTask*) { return nullptr; }
void TelopMgr_KillTelopAll() {}
void TelopMgr_StartCrossFade() {}
void TelopMgr_FinishCrossFade() {}
int CreateInfoTelop(int) { return 0; }
int KillInfoTelop() { return 0; }
int TelopMgr_IsEndTheID(int) { return 1; }
