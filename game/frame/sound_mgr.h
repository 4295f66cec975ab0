// The sound manager: the music and voice archives, cue sheets, cue players and stream ports.
#pragma once

void SoundMgr_Init();
void SoundMgr_Finish();
void SoundMgr_ExecServer();
