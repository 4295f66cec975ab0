// Entry points fetched through GLX the first time they are called.
#include "renderer/vorn/qb_glproc.h"

#include <GL/glx.h>
#include <GL/glext.h>

void QbGLCompressedTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                 GLenum format, GLsizei size, const void* data) {
    static PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC proc = reinterpret_cast<PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glCompressedTexSubImage2D")));
    if (proc) proc(target, level, x, y, width, height, format, size, data);
}
