// The two joystick pads with the game's key configuration, and the mouse manager.
#pragma once

void PadInit();
void PadUpdate();
void PadExit();
