// The game manager: the game mode's task with its sub-states and the managers it creates.
#pragma once

// The stage now played (0 to 6), 0 without a game.
int GameMgr_GetStageNo();

// What the players ask of the game manager (neutral, 0, until it exists): stage and scene,
// its sub-state (3 = play), whether a player may join now, whether the last boss is reached.
int GmMgr_GetStageNo();
int GmMgr_GetSceneNo();
int GmMgr_GetGameMode();
int GmMgr_CanStartPlayer();
int GmMgr_GetLastBossFlag();

// The game manager as the players reach it: game messages 0 to 12. None until it exists.
class CGameMgr {
public:
    int NotifyMessage(int message);
};
extern CGameMgr* pGameMgr;
