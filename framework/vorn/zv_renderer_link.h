// The renderer services the framework calls: the X display, the QX object flag pair and the
// relocation of "QVIF" data. The renderer builds on the framework, so it installs functions
// here when its system starts; a program without the renderer (the framework's sample, tests)
// installs its own or does without.
#pragma once

struct _XDisplay;

typedef struct _XDisplay* (*ZvRendererDisplayFunc)();
// Replaces the renderer's 64-bit pair of QX object flag words by (flags AND mask) OR bits.
typedef void (*ZvRendererDrawFlagFunc)(unsigned long long mask, unsigned long long bits);
// Relocates a "QVIF" file once and returns its first sub-chunk's main record, or null.
typedef void* (*ZvRendererBinResolveFunc)(void* file);

// Null uninstalls.
void ZvRendererLinkSetDisplayFunc(ZvRendererDisplayFunc func);
void ZvRendererLinkSetDrawFlagFunc(ZvRendererDrawFlagFunc func);
void ZvRendererLinkSetBinResolveFunc(ZvRendererBinResolveFunc func);

// The display the installed function returns; null while none is installed.
struct _XDisplay* ZvRendererLinkGetDisplay();
// Nothing happens while no function is installed.
void ZvRendererLinkSetDrawFlag(unsigned long long mask, unsigned long long bits);
// Null while no function is installed.
void* ZvRendererLinkBinResolvePointer(void* file);
