// The subtitle manager's flat functions (no line shows until the manager is built).
#include "game/frame/subtitle_mgr.h"

void STMgr_QueueText(int, int, float, float, int) {}
int STMgr_IsEntryText() { return 0; }
