// Stands in for the QX library's standard shader build, so tests can hand the renderer a
// failed build with a real GL object.
#pragma once

#include <cstdint>

struct QbQxShaderBuilder {
    int (*build)(void* work, const char* vertex, int vertexLength, const char* fragment, int fragmentLength);
    uint32_t (*errorVertex)();
    uint32_t (*errorFragment)();
    uint32_t (*errorProgram)();
};
// Null puts the library's back.
void _qbQxSetShaderBuilder(const QbQxShaderBuilder* builder);
