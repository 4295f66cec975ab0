// The scene fog and its GL state.
#include "qxlib/Fog/qxfog.h"

#include <GL/gl.h>

#include "qxlib/System/qxsystem.h"

// Holds the fog switch, range and density in globals until qxPutFogSwitchGL copies them to GL, so
// setting the switch alone changes nothing on screen.
int32_t qxgFogSwitch = 0;
float qxgFogStart = 0.0f;
float qxgFogEnd = 1.0f;
float qxgFogDensity = 1.0f;

void qxSetFogSwitch(int32_t on) {
    qxgFogSwitch = on;
}

int32_t qxGetFogSwitch() {
    return qxgFogSwitch;
}

void qxSetFogColor(float r, float g, float b) {
    const GLfloat color[4] = {r, g, b, 1.0f};
    glFogfv(GL_FOG_COLOR, color);
}

void qxSetFogLinearGL(float start, float end) {
    glFogi(GL_FOG_MODE, GL_LINEAR);
    qxgFogStart = start;
    qxgFogEnd = end;
}

void qxSetFogRange(float start, float end) {
    qxSetFogLinearGL(start, end);
}

void qxSetFogExpGL(float density) {
    glFogi(GL_FOG_MODE, GL_EXP);
    qxgFogDensity = density;
}

void qxSetFogExp2GL(float density) {
    glFogi(GL_FOG_MODE, GL_EXP2);
    qxgFogDensity = density;
}

void qxSetFogDensityGL(float density) {
    qxgFogDensity = density;
}

void qxPutFogSwitchGL(int32_t on) {
    if (on) {
        glEnable(GL_FOG);
        glFogf(GL_FOG_START, qxgFogStart);
        glFogf(GL_FOG_END, qxgFogEnd);
        glFogf(GL_FOG_DENSITY, qxgFogDensity);
        return;
    }
    glDisable(GL_FOG);
    // With a far distance of 1000 the range becomes 1000 to 1001, and the linear factor (1001 - z)
    // / 1 is at least 1 up to the far plane. Zero density gives the exponential modes a factor of
    // 1.
    glFogf(GL_FOG_START, qxgClip3d.farZ);
    glFogf(GL_FOG_END, qxgClip3d.farZ + 1.0f);
    glFogf(GL_FOG_DENSITY, 0.0f);
}
