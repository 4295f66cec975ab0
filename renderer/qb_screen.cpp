// Screens: rectangles, the projection distance of a field of view, and point and sphere tests.
#include "renderer/qb_screen.h"

#include <GL/gl.h>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_system.h"

namespace {

// Clip distances are positive, while the view looks down -Z. Project and CheckInnerSphere
// therefore compare z with the negated values, and the default range runs from z = -1 to z =
// -60000.
constexpr float kDefaultNear = 1.0f;
constexpr float kDefaultFar = 60000.0f;

// Half the width over the tangent of half the angle, in the width's own units. For width 640 and
// angle 10922 the half angle is 5461, about 30 degrees, so the distance is about 554. The halving
// is an integer division, which drops the low bit of an odd angle.
float DistanceOf(float width, int angle) { return width / (2.0f * KfTan(angle / 2)); }

}  // namespace

QbScreen::QbScreen() : QbContainer(nullptr, 0) {
    _initialize();
    if (!Failed()) {
        m_delayCount = 0;
        m_status |= kZvStatusDone;
    }
}

void QbScreen::_initialize() {
    m_type = kQbTagScreen;
    // The done bit is off while the fields are being filled; the constructor sets it again only if
    // the container has not failed.
    m_status &= ~kZvStatusDone;
    const float w = QbSystemGetDisplayWidth(), h = QbSystemGetDisplayHeight();
    m_drawLeft = m_drawTop = m_dispLeft = m_dispTop = 0.0f;
    m_drawRight = m_dispRight = w;
    m_drawBottom = m_dispBottom = h;
    m_width = w;
    m_height = h;
    m_centerX = w / 2.0f;
    m_centerY = h / 2.0f;
    m_aspectX = m_aspectY = 1.0f;
    m_clipNear = kDefaultNear;
    m_clipFar = kDefaultFar;
    m_center2DX = m_center2DY = 0.0f;
    m_aspect2DX = m_aspect2DY = 1.0f;
    m_ortho = 0;
    // The distance is derived from the width once. SetDrawRect later changes m_width but not
    // m_distance, so the angle GetPerspective reports shifts until SetPerspective is called again.
    m_distance = DistanceOf(w, kQbScreenDefaultPerspective);
}

void QbScreen::_setup() const {
    qxgScreen.width = m_width;
    qxgScreen.height = m_height;
    qxgScreen.centerX = m_centerX;
    qxgScreen.centerY = m_centerY;
    // The clip rectangle names the last pixel inside, hence the minus one: a width of 640 gives 0
    // to 639. It is sized by the draw rectangle, whereas the GL viewport below comes from the
    // display rectangle.
    const float clip[4] = {0.0f, 0.0f, m_width - 1.0f, m_height - 1.0f};
    qxSetClipScreenCoordinates(clip);
    qxSetUserUniformGL(3, m_width - 1.0f, m_height - 1.0f, 0.0f, 0.0f);
    const GLint x = GLint(unsigned(m_dispLeft)), y = GLint(unsigned(m_dispTop));
    const GLsizei w = GLsizei(unsigned(m_dispRight - m_dispLeft)), h = GLsizei(unsigned(m_dispBottom - m_dispTop));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

void QbScreen::SetRect(float left, float top, float right, float bottom) {
    SetDrawRect(left, top, right, bottom);
    SetDispRect(left, top, right, bottom);
}

void QbScreen::SetRect(const ZvVectorXY* topLeft, const ZvVectorXY* bottomRight) {
    SetRect(topLeft->x, topLeft->y, bottomRight->x, bottomRight->y);
}

// Each argument moves its own edge, so (-1, -1, 1, 1) grows the draw rectangle by one on every
// side. The display rectangle stays as it was.
void QbScreen::AddRect(float left, float top, float right, float bottom) {
    SetDrawRect(m_drawLeft + left, m_drawTop + top, m_drawRight + right, m_drawBottom + bottom);
}

void QbScreen::SetDrawRect(float left, float top, float right, float bottom) {
    m_drawLeft = left;
    m_drawTop = top;
    m_drawRight = right;
    m_drawBottom = bottom;
    m_width = right - left;
    m_height = bottom - top;
}

void QbScreen::SetDispRect(float left, float top, float right, float bottom) {
    m_dispLeft = left;
    m_dispTop = top;
    m_dispRight = right;
    m_dispBottom = bottom;
}

void QbScreen::GetRect(float* left, float* top, float* right, float* bottom) const {
    if (left) *left = m_drawLeft;
    if (top) *top = m_drawTop;
    if (right) *right = m_drawRight;
    if (bottom) *bottom = m_drawBottom;
}

void QbScreen::GetRect(ZvVectorXY* topLeft, ZvVectorXY* bottomRight) const {
    // Both vectors must exist here; only the four-pointer form lets a caller skip outputs.
    GetRect(&topLeft->x, &topLeft->y, &bottomRight->x, &bottomRight->y);
}

void QbScreen::GetSize(float* width, float* height) const {
    if (width) *width = m_width;
    if (height) *height = m_height;
}

void QbScreen::SetPerspective(int angle) {
    if (angle == 0) {
        m_ortho = 1;
        m_distance = 0.0f;
        return;
    }
    m_ortho = 0;
    m_distance = DistanceOf(m_width, angle);
}

int QbScreen::GetPerspective() const {
    if (m_ortho) return 0;
    // Inverts DistanceOf. The doubling makes the result even, so an odd angle does not come back
    // exactly.
    return 2 * KfArcTan2(m_width / m_distance * 0.5f, 1.0f);
}

void QbScreen::AddPerspective(int delta) {
    // A sum of exactly 0 switches the screen to orthographic, after which this method and the
    // distance setters do nothing until SetPerspective gets a non-zero angle.
    if (!m_ortho) SetPerspective(GetPerspective() + delta);
}

void QbScreen::SetDistance(float distance) {
    if (!m_ortho) m_distance = distance;
}

void QbScreen::AddDistance(float delta) {
    if (!m_ortho) m_distance += delta;
}

float QbScreen::GetDistance() const { return m_ortho ? 0.0f : m_distance; }

void QbScreen::GetCenter(float* x, float* y) const {
    if (x) *x = m_centerX;
    if (y) *y = m_centerY;
}
void QbScreen::GetCenter2D(float* x, float* y) const {
    if (x) *x = m_center2DX;
    if (y) *y = m_center2DY;
}
void QbScreen::GetAspect(float* x, float* y) const {
    if (x) *x = m_aspectX;
    if (y) *y = m_aspectY;
}
void QbScreen::GetAspect2D(float* x, float* y) const {
    if (x) *x = m_aspect2DX;
    if (y) *y = m_aspect2DY;
}

int QbScreen::CalculateProjection(const KfMatrixQXGL* view, const KfVectorQXGL* point, float* x, float* y) const {
    const int r = Project(view, point, x, y);
    // Folds -1 and 0 together. A point in clipping range but off the rectangle also returns 0, yet
    // x and y have been written.
    return r > 0 ? 1 : 0;
}

// -1 outside the clipping range (nothing written), else 1 inside the draw rectangle or 0.
int QbScreen::Project(const KfMatrixQXGL* view, const KfVectorQXGL* point, float* x, float* y) const {
    KfVectorQXGL p;
    KfCalcPoint(&p, view, point);
    if (p.z > -m_clipNear || p.z < -m_clipFar) return -1;
    float sx, sy;
    // Zero depth gets past the range test only when the near distance is zero or negative; this
    // branch keeps it from being a divisor.
    if (p.z != 0.0f) {
        // Visible z is negative, so subtracting sends +x to the right: x = 1, z = -10, distance
        // 554 and centre 320 give 375.4. In the next line +y goes up, towards smaller screen
        // values.
        sx = m_centerX - m_aspectX * (p.x * m_distance / p.z);
        sy = m_aspectY * (p.y * m_distance / p.z) + m_centerY;
    } else {
        sx = m_centerX - p.x * m_distance * m_aspectX;
        sy = m_centerY + p.y * m_distance * m_aspectY;
    }
    *x = sx;
    *y = sy;
    return m_drawLeft <= sx && sx <= m_drawRight && m_drawTop <= sy && sy <= m_drawBottom ? 1 : 0;
}

int QbScreen::CalculateProjection(const KfMatrixQXGL* view, const KfVectorQXGL* point, KfVectorQXGL* out) const {
    float x, y;
    const int r = Project(view, point, &x, &y);
    if (r < 0) return 0;
    out->x = x;
    out->y = y;
    out->z = 0.0f;
    return r;
}

int QbScreen::CheckInnerProjection(const KfMatrixQXGL* view, const KfVectorQXGL* point) const {
    float x, y;
    return CalculateProjection(view, point, &x, &y);
}

int QbScreen::CheckInnerSphere(const KfMatrixQXGL* view, const KfVectorQXGL* centre, float r) const {
    KfVectorQXGL p;
    KfCalcPoint(&p, view, centre);
    // Rejects only spheres lying wholly before the near plane or wholly beyond the far one; a
    // sphere that straddles either goes on.
    if (p.z - r > -m_clipNear || p.z + r < -m_clipFar) return 0;
    // The scale is taken at the sphere's farthest depth and is positive for a positive near
    // distance. That depth draws edges towards the centre, so the test leans towards accepting
    // while the rectangle contains the centre.
    const float k = -1.0f / (p.z - r);
    const float dy = -(m_aspectY * m_distance) * k;
    // An overlap test, not containment: the sphere's lower edge must reach the top of the
    // rectangle and its upper edge must not be below the bottom. dy is negative, so p.y - r yields
    // the lower edge.
    if (!(m_drawTop <= (p.y - r) * dy + m_centerY && m_centerY + (p.y + r) * dy <= m_drawBottom)) return 0;
    const float dx = m_aspectX * m_distance * k;
    return m_drawLeft <= (p.x + r) * dx + m_centerX && m_centerX + (p.x - r) * dx <= m_drawRight ? 1 : 0;
}
