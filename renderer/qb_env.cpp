// Render environment system: opened and closed by the render system.
#include "renderer/qb_env.h"

int _qbEnvSystemOpenLibrary() { return 1; }
int _qbEnvSystemCloseLibrary() { return 1; }
void _qbEnvSystemCleanupAll() {}
QbScreen* _qbEnvGetCurrentScreen() { return nullptr; }
