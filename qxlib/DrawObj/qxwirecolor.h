// The wire colour of the wireframe debug mode.
#pragma once

extern float qxgWireColor[4];  // (1, 1, 1, 1) at start

void qxSetWireColor(float r, float g, float b, float a);
// Sets the current colour to the wire colour.
void qxPutWireColor();
