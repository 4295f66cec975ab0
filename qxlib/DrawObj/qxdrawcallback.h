// The record the object drawing fills for every mesh set and hands to the material, shader and
// debug-colour code: which mesh set is drawn, with what, under which flags.
#pragma once

#include <cstdint>

#include "qxlib/qxobject.h"

typedef int32_t QXE_BOOL;
constexpr QXE_BOOL QXE_FALSE = 0;
constexpr QXE_BOOL QXE_TRUE = 1;

// Draw flags (low word of the renderer's pair).
constexpr uint32_t kQxDrawNothing = 0x1;
constexpr uint32_t kQxDrawCullMask = 0x60;  // 0x20 off, 0x40 front, 0x60 back; 0 by material
constexpr uint32_t kQxDrawCullOff = 0x20;
constexpr uint32_t kQxDrawCullFront = 0x40;
constexpr uint32_t kQxDrawCullBack = 0x60;
constexpr uint32_t kQxDrawUnlit = 0x80;
constexpr uint32_t kQxDrawNormals = 0x100;
constexpr uint32_t kQxDrawTangents = 0x200;
constexpr uint32_t kQxDrawNoSpecular = 0x400;
constexpr uint32_t kQxDrawNoTextures = 0x800;
constexpr uint32_t kQxDrawDebugMask = 0x7000;
constexpr uint32_t kQxDrawFragParallelMask = 0x30000;
constexpr uint32_t kQxDrawFragPointMask = 0xC0000;
constexpr uint32_t kQxDrawCtrlDiffuse = 0x100000;
constexpr uint32_t kQxDrawCtrlAmbient = 0x200000;
constexpr uint32_t kQxDrawCtrlSpecular = 0x400000;
constexpr uint32_t kQxDrawCtrlAlpha = 0x800000;
constexpr uint32_t kQxDrawCtrlEnvMatrix = 0x1000000;
constexpr uint32_t kQxDrawCtrlBlend = 0x2000000;
constexpr uint32_t kQxDrawCtrlLodBias = 0x4000000;
constexpr uint32_t kQxDrawCtrlTexOffset = 0x10000000;
constexpr uint32_t kQxDrawShadowMask = 0x60000000;
constexpr uint32_t kQxDrawShadow1 = 0x20000000;
constexpr uint32_t kQxDrawShadow2 = 0x40000000;

// Shader flags (high word).
constexpr uint32_t kQxShaderNoColorWrite = 0x1;
constexpr uint32_t kQxShaderNoAlphaTest = 0x2;
constexpr uint32_t kQxShaderPaletteSkinning = 0x4;
constexpr uint32_t kQxShaderUserDrawObjMask = 0xF0;
constexpr uint32_t kQxShaderNoDepthWrite = 0x4000000;

struct QXS_DRAWCALLBACK_VAL {
    int32_t materialIndex;
    int32_t prevMaterialIndex;  // -1 at the start of a draw call
    int32_t vertexListIndex;
    int32_t prevVertexListIndex;
    int32_t nodeIndex;
    int32_t meshSetIndex;  // within its sub-object
    int32_t subObjectIndex;
    const QXS_MATERIAL* material;
    const QXS_VERTEXLIST* vertexList;
    const QXS_OBJECT* object;
    const QXS_MATRIX* palette;
    const uint32_t* nodeStatus;
    uint32_t subObjectMask;
    uint32_t drawFlags;
    uint32_t shaderFlags;
    int32_t force;   // set by a material callback: apply the material in full
    int32_t repeat;  // set by a material callback: draw the mesh set again
};
