// The draw-object shader flag tables.
#include "game/core/shader_flag_tbl.h"

namespace {
// Supplies constant flag tables, chosen by a bank's index. They carry no length, so a new table
// must end with the {E, E} pair.
constexpr uint32_t E = kQbQxShaderFlagEnd;
}

const QbQxShaderFlag kov4DefaultDrawObjShaderFlagTbl[] = {{0, 0}, {0, 4}, {0x10000, 0}, {0x10000, 4}, {E, E}};
const QbQxShaderFlag ShaderFlagTbl_LOW[] = {{0x10000, 0}, {0x10000, 4}, {E, E}};
const QbQxShaderFlag ShaderFlagTbl_STANDARD[] = {{0x10000, 0}, {0x10000, 4}, {E, E}};
const QbQxShaderFlag ShaderFlagTbl_ENEMY[] = {{0x10000, 0}, {0x10000, 4}, {0x10000, 0}, {0x10000, 0x20004}, {E, E}};

const QbQxShaderFlag* ShaderFlagTableOfIndex(int index) {
    switch (index) {
    case 0: return ShaderFlagTbl_LOW;
    case 1: return ShaderFlagTbl_STANDARD;
    case 2: return ShaderFlagTbl_ENEMY;
    // Callers must be ready for null, which any index outside 0 to 2 gives.
    default: return nullptr;
    }
}
