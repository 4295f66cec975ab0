// The standard shader: sources from "shader+" ("std.dat0" vertex, "std.dat1" fragment), the
// game's configuration, the initial build of the variants the game's data uses in batches
// during power-on, one pending variant a frame afterwards; and the loader of the screen-effect
// shader pairs.
#pragma once

#include <cstdint>

struct InitialShaderRow {
    uint32_t profile;
    uint32_t option;
};
extern const InitialShaderRow initialShaderListTable[];
extern const int kInitialShaderCount;
constexpr int kInitialShadersPerStep = 15;

struct tagSHADER_INITIAL_BUILD_STATUS {
    int ready;
    float fraction;
};

void QXInitStandardShader();
void QXFinishStandardShader();
void SetUpStdShaderSpk();
void InitialShaderBuild();
int InitialShaderBuildExecServer();
int InitialShaderBuildGetStatus(tagSHADER_INITIAL_BUILD_STATUS* status);
int IsInitialShaderBuildReady();
void ShaderMgrExec();

// A linked GL program from "<name>.dat0" and "<name>.dat1" on "shader+", or 0.
unsigned SetShadersFromFile(const char* name);
// 1 when both sources compiled and the program linked.
int handShadersToOpenGL(unsigned program, const unsigned char* vertexSource, const unsigned char* fragmentSource);
