// The game manager: the game mode's task with its sub-states and the managers it creates.
#pragma once

// The stage now played (0 to 6), 0 without a game.
int GameMgr_GetStageNo();
