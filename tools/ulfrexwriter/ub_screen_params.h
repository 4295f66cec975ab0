// Builders of the screen and camera effect commands' blocks: the screen-texture quads (611,
// 5021, 5022) with their key chains, the lightning bolt (600), the lens flare (613), the camera
// contact lens (612), and the screen copy, screen quad and texture swap (810004, 810008, 810003).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/ulfrexwriter/ub_writer.h"

// A word naming a key chain: a one-entry list whose entry's values are `record`.
UbBlock& UbKeyChain(UbBlock& block, const UbBlock& record);

// A vertex key of 611 and 5022: positions start and end, colours alpha, red, green, blue (0 to
// 255), each with its start and end frame. The default holds a white vertex at the origin.
struct UbTexScreenKey {
    float from[2] = {0.0f, 0.0f}, to[2] = {0.0f, 0.0f};
    int32_t frames[2] = {0, 0};
    float colorFrom[4] = {255.0f, 255.0f, 255.0f, 255.0f}, colorTo[4] = {255.0f, 255.0f, 255.0f, 255.0f};
    int32_t colorFrames[2] = {0, 0};
};
// The fields the three quads share; coordinate mode 2 draws in screen pixels.
struct UbTexScreenHead {
    int32_t coordinateMode = 2;
    int32_t blend = 3;
    float scroll[2] = {0.0f, 0.0f};
    int32_t scrollFrames[2] = {0, 0};
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};  // uA, vA, uB, vB
};
struct UbTexScreen {
    UbTexScreenHead h;
    UbTexScreenKey keys[4];
    int32_t colorSource = 0;
};
// 611 and 5022.
UbBlock UbTexScreenBlock(const UbTexScreen& s);
// Keys of a still rectangle from (x0, y0) to (x1, y1) in vertex order (top left, bottom left,
// top right, bottom right).
void UbTexScreenRect(UbTexScreen* s, float x0, float y0, float x1, float y1);

// 5021's one key: anchors in percent, a size in pixels scaled in percent.
struct UbTexScreen2 {
    UbTexScreenHead h;
    float anchorFrom[2] = {0.0f, 0.0f}, anchorTo[2] = {0.0f, 0.0f};
    int32_t size[2] = {64, 32};
    float scale[2] = {100.0f, 100.0f};
    int32_t frames[2] = {0, 0};
    float colorFrom[4] = {255.0f, 255.0f, 255.0f, 255.0f}, colorTo[4] = {255.0f, 255.0f, 255.0f, 255.0f};
    int32_t colorFrames[2] = {0, 0};
    int32_t colorSource = 0;
};
UbBlock UbTexScreen2Block(const UbTexScreen2& s);

// 600: the points' records, the control points and the counts.
struct UbThunderPoint {
    float jitter[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float range[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
struct UbThunderControl {
    float time = 0.0f;
    int32_t mode = 0;
    int32_t node = 0;
    float at[3] = {0.0f, 0.0f, 0.0f};
    float range[3] = {0.0f, 0.0f, 0.0f};
    float tension = 0.0f, continuity = 0.0f, bias = 0.0f, easeIn = 0.0f, easeOut = 0.0f;
};
struct UbThunder {
    int32_t segments = 8;
    uint32_t divisions = 1;
    int32_t textureLength = 1;
    int32_t blend = 4;
    int32_t colorBlend = 0;
    float width = 0.5f, widthRange = 0.0f;
    UbThunderPoint start, middle, end;
    float intervals[2] = {0.0f, 0.0f};  // control points, poly-line
    uint32_t head = 0, tail = 0;
    std::vector<UbThunderControl> controls;  // two along x by default
    UbThunder();
};
UbBlock UbThunderBlock(const UbThunder& t);

// 613.
struct UbFlareSprite {
    int32_t surface = 0;
    float position = 0.0f, speed = 0.0f, startTime = -1.0f;
    float distance[2] = {0.0f, 1.0f}, factor[2] = {1.0f, 1.0f};  // size curve by screen distance
    float far = 3.0f, alphaFar = 1.0f, middle = 2.0f, alphaMiddle = 1.0f, near = 1.0f, alphaNear = 1.0f;
    float red[2] = {1.0f, 1.0f}, green[2] = {1.0f, 1.0f}, blue[2] = {1.0f, 1.0f};
};
struct UbLensFlare {
    float glareReach = 0.0f, glareStrength = 0.0f;
    float cameraDistance[2] = {0.0f, 1.0f}, cameraFactor[2] = {1.0f, 1.0f};
    int32_t facingLimit = 0;
    int32_t blend = 0;
    std::vector<UbFlareSprite> sprites = std::vector<UbFlareSprite>(1);
};
UbBlock UbLensFlareBlock(const UbLensFlare& f);

// 612.
UbBlock UbContactLensBlock(int32_t mode, float distance, const float (&v)[3] = {0.0f, 0.0f, 0.0f},
                           float lower = 0.0f, float upper = 0.0f);

// 810004, 810008 and 810003.
UbBlock UbTextureCopyBlock(int32_t key, int32_t mode, float scale = 1.0f, int32_t distanceMode = 0,
                           float offset = 0.0f);
UbBlock UbScreenQuadBlock(int32_t key, int32_t shaderKey = -1, int32_t copy = 0);
UbBlock UbTextureSwapBlock(int32_t texture, int32_t slot, int32_t key);
