// The ragdoll palette: a model posed by its motion while, node by node along an override list,
// parts of the skinning matrices are replaced by externally simulated ragdoll matrices.
#pragma once

#include <cstdint>

struct QXS_MATRIX;
struct QXS_MATRIXSTACK;
struct QXS_OBJECT;
struct QXS_MOTION;

// {node (-1 ends the list), mode 0..3, ragdoll matrix index}, in the walk's order of nodes.
struct QbRagdollOverride {
    int32_t node;
    int32_t mode;
    int32_t matrix;
};
static_assert(sizeof(QbRagdollOverride) == 12, "12-byte entries");

// Palette and node status of the object posed by the motion at the frame under `base`, with
// the overrides applied. Nothing for a motion without bit 0 in its play flags; the ordinary
// palette when the frame maps to nothing.
void qxCalcMatrixPaletteRagdoll(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object,
                                const QXS_MOTION* motion, float frame, const QXS_MATRIX* base,
                                QXS_MATRIXSTACK* subStack, uint32_t statusFlag, const QXS_MATRIX* ragdoll,
                                QXS_MATRIXSTACK* ragdollStack, const QbRagdollOverride* overrides);
