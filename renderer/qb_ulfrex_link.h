// The effect kernel's side of effect-trunk entries: the renderer records a trunk for drawing
// and later asks the kernel to draw it. The effect kernel builds on the renderer, so it fills
// this link; without it effect-trunk entries draw nothing.
#pragma once

#include "framework/kf_vorn/kf_types.h"

class UfkTrunk;

struct QbUlfrexLink {
    void (*setDrawQueued)(UfkTrunk* trunk);
    void (*serverDraw)(UfkTrunk* trunk);
    void (*directDrawInitial)(UfkTrunk* trunk, const KfMatrixQXGL* matrix);
};

// Null uninstalls.
void QbUlfrexSetLink(const QbUlfrexLink* link);
const QbUlfrexLink* QbUlfrexGetLink();
