// The renderer's X display as the framework's input servers reach it. The renderer builds on
// the framework, so it installs a function here when its system starts; a program without
// the renderer (the framework's sample, tests) installs its own.
#pragma once

struct _XDisplay;

typedef struct _XDisplay* (*ZvRendererDisplayFunc)();

// Null uninstalls.
void ZvRendererLinkSetDisplayFunc(ZvRendererDisplayFunc func);
// The display the installed function returns; null while none is installed.
struct _XDisplay* ZvRendererLinkGetDisplay();
