// Rendering environments into textures: through the environment's own GLX pbuffer, by copying
// the window's frame buffer, or through a shared pbuffer.
#include <GL/glx.h>
#include <GL/glext.h>
#include <X11/Xlib.h>

#include "framework/zv_application.h"
#include "renderer/qb_env.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"

namespace {

// Renders an environment and leaves the picture in textures, by one of three routes. With copy
// mode 0 the first Render overload draws in a pbuffer owned by the environment, copies colour and
// depth out, and makes the window current again; with another copy mode it draws in the current
// frame buffer and copies colour only. The second overload draws in a pbuffer passed in by the
// caller, or in the current drawable without one. The helpers turn a missing surface, unit or
// texture into name 0 and size 0, which the callers test for.
GLuint NameOf(const QbTextureSurface* s) {
    const QbTextureUnit* u = s ? s->GetUnit() : nullptr;
    const QXS_TEXINFO* info = u ? u->_getTexInfo() : nullptr;
    return info ? info->texture : 0;
}

void SizeOf(const QbTextureSurface* s, GLsizei* w, GLsizei* h) {
    const QbTextureUnit* u = s ? s->GetUnit() : nullptr;
    *w = u ? GLsizei(u->_getWidth()) : 0;
    *h = u ? GLsizei(u->_getHeight()) : 0;
}

// Copies from the lower left corner of the current read buffer into level 0. The sub-image call
// allocates nothing, so the texture must already have storage of this size, and the drawable just
// rendered must still be current. A depth texture receives the depth buffer.
void CopyInto(const QbTextureSurface* s) {
    const GLuint name = NameOf(s);
    if (!name) return;
    GLsizei w, h;
    SizeOf(s, &w, &h);
    glBindTexture(GL_TEXTURE_2D, name);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
}

}  // namespace

// Clears both handles even when the display is lost, so a repeated call finds nothing to destroy.
void QbEnv::_releasePbuffer() {
    Display* display = QbSystemGetDisplayHandle();
    // A server that went away took its drawables with it; GLX would wait on a call cut short.
    const bool lost = ZvApplicationDisplayLost();
    if (m_pbufferContext && !lost) glXDestroyContext(display, static_cast<GLXContext>(m_pbufferContext));
    if (m_pbuffer && !lost) glXDestroyPbuffer(display, m_pbuffer);
    m_pbufferContext = nullptr;
    m_pbuffer = 0;
}

void QbEnv::_setRenderTextureSurface(QbTextureSurface* colour, QbTextureSurface* depth, unsigned copyMode) {
    // The same colour surface in the same mode keeps its pbuffer, so rendering to one target frame
    // after frame does not rebuild it. With no colour surface the mode does not matter.
    if (colour == m_targetColour && (!colour || copyMode == m_copyMode)) return;
    // m_copyMode still holds the old target's mode here, which decides whether there is a pbuffer
    // to release; it must not be overwritten earlier.
    if (m_targetColour && m_copyMode == 0) _releasePbuffer();
    m_targetColour = colour;
    m_targetDepth = depth;
    if (colour) m_copyMode = copyMode;
    if (colour && copyMode == 0) _makePbuffer(colour, depth);
}

// Creates the pbuffer and a context for it, and gives both textures their storage. Returns 1 when
// drawable and context both exist, otherwise notifies and returns 0.
int QbEnv::_makePbuffer(QbTextureSurface* colour, QbTextureSurface* depth) {
    Display* display = QbSystemGetDisplayHandle();
    GLsizei w, h;
    SizeOf(colour, &w, &h);
    // The environment's screen sets the drawable's size; without a screen the colour texture's
    // size is used.
    const int pw = m_screen ? int(m_screen->GetWidth()) : int(w), ph = m_screen ? int(m_screen->GetHeight()) : int(h);
    const int attributes[] = {GLX_DOUBLEBUFFER, False, GLX_DEPTH_SIZE, 24, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT | GLX_PBUFFER_BIT, None};
    int count = 0;
    GLXFBConfig* configs = display ? glXChooseFBConfig(display, DefaultScreen(display), attributes, &count) : nullptr;
    // No configuration: nothing to render the textures through.
    if (!configs || count < 1 || pw <= 0 || ph <= 0) {
        if (configs) XFree(configs);
        QbNotify(3, 93);
        return 0;
    }
    const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, pw, GLX_PBUFFER_HEIGHT, ph, GLX_PRESERVED_CONTENTS, False, None};
    m_pbuffer = glXCreatePbuffer(display, configs[0], pbufferAttributes);
    if (const GLuint depthName = NameOf(depth)) {
        GLsizei dw, dh;
        SizeOf(depth, &dw, &dh);
        glBindTexture(GL_TEXTURE_2D, depthName);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, dw, dh, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Outside the map the border depth of 1.0 is read, and the less-or-equal test passes
        // against it, so such points count as not covered. With the compare mode set, a lookup
        // yields the test's result as luminance, not the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
        // With a depth texture present, the colour texture below is allocated at the depth
        // texture's size instead of its own.
        w = dw;
        h = dh;
    }
    if (XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[0])) {
        // Sharing with the window context makes the same texture names valid in both contexts,
        // which the copies after rendering rely on.
        m_pbufferContext = glXCreateContext(display, visual, QbSystemGetWindowContext(), True);
        XFree(visual);
    }
    XFree(configs);
    if (const GLuint name = NameOf(colour)) {
        glBindTexture(GL_TEXTURE_2D, name);
        // Null data reserves storage only; the contents are undefined until the first copy after
        // rendering.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    }
    if (!m_pbuffer || !m_pbufferContext) {
        // One of the two may have been created, so release clears both and Render then refuses to
        // draw.
        _releasePbuffer();
        QbNotify(3, 93);
        return 0;
    }
    return 1;
}

int QbEnv::Render(QbTextureSurface* colour, QbTextureSurface* depth, QbFrameBufferMode, unsigned, unsigned clearDepth,
                  unsigned copyMode) {
    // An environment that SkipEmpty reports as skippable counts as success, and its target
    // textures keep their earlier contents.
    if (SkipEmpty()) return 1;
    _qb_env_render = this;
    _setRenderTextureSurface(colour, depth, copyMode);
    // Begin: a colour texture to render for, and in pbuffer mode the pbuffer made current.
    if (!NameOf(m_targetColour) || (m_copyMode == 0 && (!m_pbuffer || !m_pbufferContext))) return QbNotify(3, 94), 0;
    Display* display = QbSystemGetDisplayHandle();
    if (m_copyMode == 0 && !glXMakeCurrent(display, m_pbuffer, static_cast<GLXContext>(m_pbufferContext)))
        return QbNotify(3, 94), 0;
    const int result = _renderMain(clearDepth, 1);
    glFlush();
    if (m_copyMode) {
        GLsizei w, h;
        SizeOf(m_targetColour, &w, &h);
        glBindTexture(GL_TEXTURE_2D, NameOf(m_targetColour));
        // Redefines the texture at its own size from the current frame buffer, so no earlier
        // storage is needed.
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, w, h, 0);
    } else {
        // Both copies read the pbuffer, so they come before the window is made current again. A
        // missing depth surface has name 0 and is passed over.
        CopyInto(m_targetColour);
        CopyInto(m_targetDepth);
        glXMakeCurrent(display, QbSystemGetWindowHandle(), QbSystemGetWindowContext());
    }
    return result;
}

int QbEnv::Render(QbTextureSurface* colour, QbTextureSurface* depth, QbFrameBufferMode, unsigned, unsigned clearDepth,
                  QbPBuffer* pbuffer) {
    if (SkipEmpty()) return 1;
    _qb_env_render = this;
    // This overload does not hand the window back: the pbuffer stays active on return, so several
    // environments can draw into it before QbSetPBufferDeactive is called.
    if (pbuffer) pbuffer->SetPBufferActive();
    const int result = _renderMain(clearDepth, 1);
    if (!colour && !depth) return result;
    if (pbuffer) {
        CopyInto(colour);
        CopyInto(depth);
    } else if (const GLuint name = NameOf(colour)) {
        GLsizei w, h;
        SizeOf(colour, &w, &h);
        glBindTexture(GL_TEXTURE_2D, name);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, w, h, 0);
    }
    return result;
}
