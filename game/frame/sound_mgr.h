// The sound manager: the music and voice archives, cue sheets, cue players and stream ports.
#pragma once

#include <cstdint>

void SoundMgr_Init();
void SoundMgr_Finish();
void SoundMgr_ExecServer();
// The cue sheet of a sound bank (its entry 0), registered as the bank's pack, and released.
void SoundMgr_SeEntryPackExec(int bank, const void* sheet, uint32_t size);
void SoundMgr_SeFreePackExec(int bank);
