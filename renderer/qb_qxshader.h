// The standard shader for the renderer's models: the manager buffer, the source buffers and
// build work in the framework's heap, and builds at once or one profile per call.
#pragma once

#include <cstdint>

struct QXS_SHADER_CONFIG;

int QbQXShaderConfigure(const QXS_SHADER_CONFIG* config, int n);
int QbQXLoadStandardShaderSource(const char* vertex, int vertexLength, const char* fragment, int fragmentLength);
int QbQXReleaseStandardShaderSource();
// Builds every waiting profile: the library's result, or a negative one after printing which
// stage failed and the GL object's info log (the waiting profiles are then cleared).
int QbQXBuildStandardShader();
int QbQxExecBuild1Shader();
// 0: models build their new profiles at once; otherwise they wait for QbQxExecBuild1Shader.
int QbQxSetBuildShaderSynchMode(int mode);
int QbQxGetBuildShaderSynchMode();
// The scene kernel builds its own models' shaders: it installs where the mode is passed on.
typedef void (*QbQxBuildModeFunc)(int mode);
void QbQxSetBuildModeLink(QbQxBuildModeFunc func);
int QbQXShaderRelease();
void QbQxStandardShaderInit();
