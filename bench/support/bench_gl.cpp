// GL for the benchmarks.
#include "bench/support/bench_gl.h"

#include <cstdlib>

// Sets Mesa's cache variable, replacing any earlier value, before opening the pbuffer.
bool ZvBenchOpenGl(QxGlPbuffer& gl, int width, int height) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return gl.Open(width, height);
}
