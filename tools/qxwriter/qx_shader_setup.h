// The standard shader set-up that tests, benchmarks and samples share: the game's shader
// configuration and the project's standard GLSL pair as kept in the repository.
#pragma once

#include <string>

#include "qxlib/Shader/qxstdshader.h"

// The configuration the game configures at start-up: normalised vertex normals, two parallel
// and one point light, linear fog, four user vectors, half floats (the basic default).
QXS_SHADER_CONFIG QxGameShaderConfig();

// "std.dat0" (vertex) or "std.dat1" (fragment) from the repository's data directory; empty
// when the file cannot be read.
std::string QxStdShaderText(const char* name);

// Builds every registered profile from the two sources (qxBuildShaderGL with a work buffer of
// the size the library asks for).
void QxBuildShaders(const std::string& vertex, const std::string& fragment);
