// GL buffer-object steps shared by copies, bound copies, pliable and morph working copies.
#pragma once

#include <GL/gl.h>

#include <cstdint>

// A new static buffer holding a copy of the first `bytes` of buffer `source` (made through
// the array-buffer target); returns its name. Leaves no buffer bound.
uint32_t qxsCopyBufferObjectGL(uint32_t source, int32_t bytes);
// A new static buffer of `bytes` with no contents; returns its name, bound as array buffer.
uint32_t qxsNewArrayBufferGL(int32_t bytes);

// Maps buffer `name` on `target` for `access`; null when the driver refuses (the caller then
// skips its work). The buffer stays bound.
uint8_t* qxsMapBufferGL(GLenum target, uint32_t name, GLenum access);
// Unmaps it and leaves no buffer bound on the target.
void qxsUnmapBufferGL(GLenum target, uint32_t name);
// Deletes the buffer (when there is one) and clears its name.
void qxsDeleteBufferGL(uint32_t* name);
