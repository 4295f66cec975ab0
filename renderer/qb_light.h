// Renderer lights, light packs and light motions.
#pragma once

int _qbLightSystemOpenLibrary();
int _qbLightSystemCloseLibrary();
