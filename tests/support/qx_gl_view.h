// The drawing tests' GL view: the QX library configured for a square drawable of `size`
// pixels with an orthographic view of the unit cube, and clearing to black and far.
#pragma once

void QxTestOrthoView(int size);
void QxTestClear();
