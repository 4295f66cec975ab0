// The draw-object shader flag tables of the data banks: pairs {mask, value} of the QX
// draw-object shader selection, ending with {0xFFFFFFFF, 0xFFFFFFFF}.
#pragma once

#include "renderer/qb_qxobject.h"

extern const QbQxShaderFlag kov4DefaultDrawObjShaderFlagTbl[];
extern const QbQxShaderFlag ShaderFlagTbl_LOW[];
extern const QbQxShaderFlag ShaderFlagTbl_STANDARD[];
extern const QbQxShaderFlag ShaderFlagTbl_ENEMY[];

// The table of a bank's shader flag table index (0 LOW, 1 STANDARD, 2 ENEMY), none otherwise.
const QbQxShaderFlag* ShaderFlagTableOfIndex(int index);
