// Helpers shared by the material sources.
#pragma once

// Disables 2D texturing on every texture unit from `first` on.
void qxsDisableTextureUnits(int first);
