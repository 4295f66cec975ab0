// Light system: opened and closed by the render system.
#include "renderer/qb_light.h"

int _qbLightSystemOpenLibrary() { return 1; }
int _qbLightSystemCloseLibrary() { return 1; }
