// The sound manager's flat functions (silent until the manager is built).
#include "game/frame/sound_mgr.h"

void SoundMgr_Init() {}
void SoundMgr_Finish() {}
void SoundMgr_ExecServer() {}
void SoundMgr_SeEntryPackExec(int, const void*, uint32_t) {}
void SoundMgr_SeFreePackExec(int) {}
