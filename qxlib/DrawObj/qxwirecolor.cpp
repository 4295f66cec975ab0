// The wire colour of the wireframe debug mode.
#include "qxlib/DrawObj/qxwirecolor.h"

#include "qxlib/qxglproc.h"

float qxgWireColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void qxSetWireColor(float r, float g, float b, float a) {
    qxgWireColor[0] = r;
    qxgWireColor[1] = g;
    qxgWireColor[2] = b;
    qxgWireColor[3] = a;
}

void qxPutWireColor() { qxgGL.Color4fv(qxgWireColor); }
