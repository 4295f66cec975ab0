// The QX adapters' set-up: the QX data and texture essence factories and the spangle kinds
// registered with the default servers, and the immediate-primitive reset hooked into the
// effect kernel before each branch draws.
#pragma once

class RykEssenceServer;
class RykSpangleServer;

// The effect kernel lies above the scene kernel: it fills this link when it starts, and the
// set-up installs its callback through it (nothing while the link is empty).
typedef void (*RykPreBranchDrawCallback)(unsigned branch);
struct RykEffectKernelLink {
    void (*setPreBranchDrawCallback)(RykPreBranchDrawCallback callback);     // UfkSetPreBranchDrawCallback
    void (*releasePreBranchDrawCallback)(RykPreBranchDrawCallback callback); // UfkReleasePreBranchDrawCallback
};
extern RykEffectKernelLink g_RykEffectKernelLink;

// Makes both servers the defaults and registers the factories; 1.
int RykSetupGlintoraVMLSystem(RykEssenceServer* essences, RykSpangleServer* spangles);
// Releases the effect-kernel callback and erases both default servers; 1.
int RykExitGlintoraVMLSystem();
// The pre-branch callback: a clean primitive state for every branch.
void RykPrimitiveCleanup2(unsigned branch);
void RykClearDepthBuff();
