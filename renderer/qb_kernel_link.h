// The scene kernel's side of render environments: each environment has a kernel environment,
// binds it before it renders, hands it the camera, and interleaves the kernel's sorted spangles
// with its passes. The scene kernel builds on the renderer, so it fills this link when it
// starts; without it an environment renders its own entries only.
#pragma once

#include "framework/kf_vorn/kf_types.h"

struct QbKernelCamera {
    KfVectorQXGL position, target, up;
    int fovy;
    float nearZ, farZ, aspect;
};

struct QbKernelLink {
    void* (*createEnv)();  // a kernel environment (stack -1, three lights)
    void (*deleteEnv)(void* env);
    // Makes the environment the kernel's current one and, with a screen, gives it the screen
    // size. 1 with the camera filled when the layer's camera is to follow the kernel's (not
    // drawing a shadow map, and the kernel camera moved).
    int (*bindEnv)(void* env, int hasScreen, unsigned width, unsigned height, QbKernelCamera* follow);
    void (*setApplicationCamera)(void* env, const QbKernelCamera* camera);
    void (*setView)(void* env, const KfMatrixQXGL* view, const KfMatrixQXGL* projection);
    void (*setShadowMapDraw)(void* env, unsigned on);
    void (*setShadowMap)(void* env, unsigned map);
    void (*setShadowPolygonOffset)(void* env, float factor, float units);
    // The current kernel environment's camera view matrix; 0 without a camera.
    int (*currentViewMatrix)(KfMatrixQXGL* out);
    void (*popCurrentTexParameter)();
    // The default spangle server's sort manager, against the current kernel camera. A priority
    // class below 0 means the form without one.
    void (*sort)();
    void (*drawOpaque)(float limit, unsigned frontToBack, int priorityClass);
    void (*drawTranslucent)(float limit, unsigned frontToBack, int priorityClass);
    float (*nextTranslucentDistance)(unsigned frontToBack, int priorityClass);
    void (*release)();
};

// Null uninstalls. Environments made before the link was installed have no kernel environment.
void QbEnvSetKernelLink(const QbKernelLink* link);
const QbKernelLink* QbEnvGetKernelLink();
