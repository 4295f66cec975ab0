// Render environments: the layers that collect a frame's render entries.
#pragma once

int _qbEnvSystemOpenLibrary();
int _qbEnvSystemCloseLibrary();
// Resets every environment's entries at the frame end, before entry work is released.
void _qbEnvSystemCleanupAll();

class QbScreen;
// The screen of the environment drawing calls record into, or null.
QbScreen* _qbEnvGetCurrentScreen();
