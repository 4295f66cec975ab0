// Renderer primitives over the QX primitive drawers.
#pragma once

int _qbPrimitiveLowOpenLibrary();
int _qbPrimitiveLowCloseLibrary();
