// The subtitle manager's flat functions (no line shows until the manager is built).
#include "game/frame/subtitle_mgr.h"

void STMgr_QueueText(int, int, float, float, int) {}
MlTask* new_SubTitleMgr(MlTask*) { return nullptr; }
void STMgr_Clear() {}
int STMgr_IsEntryText() { return 0; }
