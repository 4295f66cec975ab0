// The scene's one fog setting: a switch and the start, end and density values written to GL
// whenever a material turns fog on or off. Mode and colour go to GL at once.
#pragma once

#include <cstdint>

extern int32_t qxgFogSwitch;
extern float qxgFogStart;
extern float qxgFogEnd;
extern float qxgFogDensity;

void qxSetFogSwitch(int32_t on);
int32_t qxGetFogSwitch();
void qxSetFogColor(float r, float g, float b);
void qxSetFogRange(float start, float end);
void qxSetFogLinearGL(float start, float end);
void qxSetFogExpGL(float density);
void qxSetFogExp2GL(float density);
void qxSetFogDensityGL(float density);
// On: GL fog with the stored values. Off: GL fog disabled and pushed past the far clip
// distance, so a shader computing fog from GL's values sees none in front of the far plane.
void qxPutFogSwitchGL(int32_t on);
