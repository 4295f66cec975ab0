// The player manager's flat functions other subsystems call; neutral until the player
// manager is built.
#pragma once

// Recomputes the players' aiming vectors from the game camera.
void PlMgr_CalcTargetVector();
// How far the players are pushed down, 0 to 1; 0 without the manager.
float PlMgr_GetPushDownRate();
