// Pads and mouse (not read by the game until the input managers are built).
#include "game/frame/pad.h"

void PadInit() {}
void PadUpdate() {}
void PadExit() {}
