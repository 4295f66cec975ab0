// GL entry points beyond what the QX library's table holds, bound by name on first use.
#pragma once

#include <GL/gl.h>

// Does nothing when the driver lacks it.
void QbGLCompressedTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                 GLenum format, GLsizei size, const void* data);
