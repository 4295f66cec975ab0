// The mode controller: the root task of the game's task tree.
#pragma once

class MlTask;
class MlTaskSystem;

MlTask* NewMainMode(MlTaskSystem* system);
void DeleteMainMode();
// The root task, parent of the global managers (none before NewMainMode).
MlTask* ModeCtrlTask();
// Asks the mode controller for the next mode (nothing without one).
int ModeCtrl_SetNextMode(int mode);
// The current mode (0 power-on until the mode controller exists).
int GetMainMode();
