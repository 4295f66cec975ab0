// The game's render world on the current GL context, for tests and benchmarks that draw through
// the game's managers: the render system of the screen's size with QX configured for it, the
// file server with the shaders on "shader+", the frame-rate manager stepping 1.0 a frame, the
// environments and the camera manager. Which camera goes to which environment is the caller's.
#pragma once

#include <GL/glx.h>

class SceneGlRig {
public:
    SceneGlRig() = default;
    ~SceneGlRig() { Finish(); }
    SceneGlRig(const SceneGlRig&) = delete;
    SceneGlRig& operator=(const SceneGlRig&) = delete;

    // `shaderDir` ends in '/'. False when the render system or the file server refused; what
    // was started is finished again.
    bool Start(Display* display, GLXDrawable drawable, GLXContext context, unsigned width, unsigned height,
               const char* shaderDir);
    // The reverse of Start; nothing when not started.
    void Finish();
    bool started() const { return m_buffer != nullptr; }

private:
    void* m_buffer = nullptr;
};
