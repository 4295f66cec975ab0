// The display buffers of the scene kernel: screen-sized textures described by a small text
// ("#texture = "0"", "size_w = "&1.0"", "#end", …), parsed line by line until a line that
// starts with "~", and registered with the kernel's buffer manager.
#pragma once

#include <cstddef>

struct DisplayBufferDef {
    int kind;  // 1 texture, 2 render texture, 3 frame buffer, 4 shader
    int number;
    unsigned width, height;
};

struct DisplayBufferSizes {
    unsigned gameWidth, gameHeight;      // "&f": f times these
    unsigned renderWidth, renderHeight;  // "%f": f times these
};

// Calls `create` for every "#end" of the text (`length` bytes, no terminator needed); the
// number of buffers handed over.
typedef void (*DisplayBufferCreateFunc)(const DisplayBufferDef& def, void* user);
int ParseDisplayBufferText(const char* text, size_t length, const DisplayBufferSizes& sizes,
                           DisplayBufferCreateFunc create, void* user);

// The game's built-in definitions: "DisplayBuffer" at the game resolution and "GameBuffer" at
// the render resolution.
extern const char kDisplayBufferText[];

void CreateBufferFromFile(unsigned width, unsigned height, unsigned renderWidth, unsigned renderHeight);
void DeleteBufferResorce();
