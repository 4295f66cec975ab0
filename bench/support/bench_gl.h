// GL for the benchmarks: the writers' pbuffer context on $DISPLAY, opened with Mesa's shader
// cache off so that shader builds are timed as compiles.
#pragma once

#include "tools/qxwriter/gl_pbuffer.h"

// False without a display or a suitable configuration.
bool ZvBenchOpenGl(QxGlPbuffer& gl, int width = 16, int height = 16);
