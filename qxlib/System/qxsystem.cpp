// Library-wide screen configuration.
#include "qxlib/System/qxsystem.h"

float qxgScreenFocusScale = 1.0f;

void qxSetScreenFocusScale(float scale) {
    qxgScreenFocusScale = scale;
}

float qxGetScreenFocusScale() {
    return qxgScreenFocusScale;
}
