// Module messages: printed to standard output only while the module's debug level is above 0.
#pragma once

#include <cstdio>

#define AM_DPRINT(level, ...)                 \
    do {                                      \
        if ((level) > 0) printf(__VA_ARGS__); \
    } while (0)
