// Library-wide screen configuration read by the projection builders.
#pragma once

// Multiplies the tangent of the half field of view in qxMakePerspectiveMatrix; 1.0 until set.
extern float qxgScreenFocusScale;

void qxSetScreenFocusScale(float scale);
float qxGetScreenFocusScale();
