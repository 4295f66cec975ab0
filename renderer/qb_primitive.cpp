// Primitive layer: opened and closed by the render system.
#include "renderer/qb_primitive.h"

int _qbPrimitiveLowOpenLibrary() { return 1; }
int _qbPrimitiveLowCloseLibrary() { return 1; }
