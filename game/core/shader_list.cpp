// The standard-shader variants built at power-on: those the game's data tree draws with (the
// 2D and 3D primitives and the models of the power-on banks).
#include "game/core/std_shader.h"

const InitialShaderRow initialShaderListTable[] = {
    {0xC0000000, 0x000317AC},  // 2D primitive, untextured
    {0xC0000180, 0x000317AC},  // 2D primitive, textured
    {0xAE000180, 0x000317AC},  // 3D primitive, textured, generated coordinates
    {0xC0000001, 0x000317AC},  // 3D primitive, lit
    {0xC0000181, 0x000317AC},  // 3D primitive, lit, textured
    {0xAE000181, 0x000317AC},  // 3D primitive, lit, textured, generated coordinates
    {0xC000000B, 0x000317AC},  // the common bank's cubes (GL materials)
    {0xC0000009, 0x000317AC},  // the zombie banks' bodies (GL materials that blend)
    {0xC000018B, 0x000317AC},  // the zombie banks' textured, skinned bodies
    {0xC000000B, 0x0C61CAD0},  // the zombie banks' bodies, blended in the shader
    {0xC000018B, 0x0C61CAD0},  // the zombie banks' textured bodies, blended in the shader
};
const int kInitialShaderCount = int(sizeof initialShaderListTable / sizeof initialShaderListTable[0]);
