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
// The current main mode (0, power-on, until the mode controller sets another). The mode
// controller's SetMode stores it with ModeCtrl_SetMainMode.
int GetMainMode();
void ModeCtrl_SetMainMode(int mode);
