// The scene the framework sample draws each frame: a lit, fogged cube and a skinned strip
// written by the project's QVIF writers, resolved through the renderer's link, lit and fogged
// through the Kf context, with a line of debug-print text.
#pragma once

#include <cstdint>

struct _XDisplay;
struct __GLXcontextRec;

constexpr float kZvSampleClear[3] = {0.10f, 0.12f, 0.30f};
constexpr unsigned char kZvSampleFog[3] = {150, 150, 170};

// Sets the scene up on the current GL context of a screen of width x height: the renderer's
// links, GL configuration and projection, the standard shader (from the data tree; without it
// the fixed pipeline draws), the two models, lights, fog and debug print. False when a model
// could not be made.
bool ZvSampleSceneInit(_XDisplay* display, unsigned long window, __GLXcontextRec* context, int width, int height);
void ZvSampleSceneDraw(long frame);
void ZvSampleSceneFinish();

void ZvSampleSceneSetFog(bool on);
// Profiles with a program after the build.
int ZvSampleSceneShaderCount();
// Where the cube's centre lands, in pixels from the top left.
void ZvSampleSceneCubePixel(int* x, int* y);
