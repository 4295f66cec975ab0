// Resolution rows and the sizes derived from the current one.
#include "game/core/resolution.h"

#include "game/core/config_mgr.h"

// Maps a row number to a set of screen sizes and answers size queries for the current row.
// SetResolutionType changes the row and raises a flag that CheckScreenMode hands out once. The
// render width is kept apart from the row, and the render height is worked out from it on demand.
const ScreenSizeRow screenSizeTbl[kScreenSizeRows] = {
    {320, 240, 320, 240, 640, 480},         {640, 480, 640, 480, 640, 480},
    {1280, 480, 1280, 480, 1280, 480},      {640, 480, 1280, 480, 1280, 480},
    {800, 480, 800, 480, 800, 480},         {800, 480, 1600, 480, 1600, 480},
    {800, 600, 800, 600, 800, 600},         {800, 600, 1600, 600, 1600, 600},
    {1024, 600, 1024, 600, 1024, 600},      {1024, 600, 2048, 600, 2048, 600},
    {1024, 768, 1024, 768, 1024, 768},      {2048, 768, 2048, 768, 2048, 768},
    {1024, 768, 2048, 768, 2048, 768},      {1280, 768, 1280, 768, 1280, 768},
    {1280, 720, 1280, 720, 1280, 720},      {1280, 768, 2560, 768, 2560, 768},
    {1280, 768, 1280, 768, 1280, 960},      {1280, 1024, 1280, 1024, 1280, 1024},
    {1280, 1024, 2560, 1024, 2560, 1024},   {1280, 960, 1280, 960, 1280, 960},
    {1360, 768, 1360, 768, 1360, 768},      {1400, 1050, 1400, 1050, 1400, 1050},
    {1600, 1200, 1600, 1200, 1600, 1200},   {2048, 1536, 2048, 1536, 2048, 1536},
    {3072, 2304, 3072, 2304, 3072, 2304},   {4096, 3072, 4096, 3072, 4096, 3072},
};

namespace {

unsigned eCurrentResolution = 13;
unsigned GameScreenWidth = kRenderWidthMax;  // the render width
int bIsChangeScreenMode = 0;
unsigned long s_windowHandle = 0;

constexpr int kSpriteRow4by3 = 1;
constexpr int kSpriteRowWide = 13;

// Rows outside the table read as the current one never could: clamp to the last row.
const ScreenSizeRow& Row(unsigned row) { return screenSizeTbl[row < kScreenSizeRows ? row : kScreenSizeRows - 1]; }

unsigned Min(unsigned a, unsigned b) { return a < b ? a : b; }

}  // namespace

// The low five bits are ignored: 0x65 masks to 0x60 and gives row 13, 1280x768. With all three top
// bits clear the result is row 1, 640x480.
unsigned ResolutionRowOfDipSwitches(unsigned char dipsw) {
    switch (dipsw & 0xE0) {
    case 0x20: return 4;
    case 0x40: return 10;
    case 0x60: return 13;
    case 0x80: return 6;
    case 0xA0: return 8;
    case 0xC0: return 17;
    case 0xE0: return 20;
    default: return 1;
    }
}

int SetInitialResolution(int, char**) {
    bIsChangeScreenMode = 0;
    s_windowHandle = 0;
    GameScreenWidth = Min(GameScreenWidth, Row(eCurrentResolution).gameWidth);
    return 0;
}

void SetResolutionType(unsigned row) {
    // A bad row is dropped whole, leaving the row, flag and width as they were.
    if (row >= kScreenSizeRows) return;
    if (row != eCurrentResolution) {
        bIsChangeScreenMode = 1;
        eCurrentResolution = row;
    }
    // The old width takes part in the minimum, so it can shrink but not grow: after row 1 sets
    // 640, choosing row 13 leaves it at 640.
    GameScreenWidth = Min(GameScreenWidth, Row(row).gameWidth);
}

unsigned GetResolutionType() { return eCurrentResolution; }

void GetResolution(unsigned* width, unsigned* height) {
    *width = Row(eCurrentResolution).gameWidth;
    *height = Row(eCurrentResolution).gameHeight;
}

void GetAllWinResolution(unsigned* width, unsigned* height) {
    *width = Row(eCurrentResolution).windowWidth;
    *height = Row(eCurrentResolution).windowHeight;
}

void GetCrtResolution(unsigned* width, unsigned* height) {
    *width = Row(eCurrentResolution).crtWidth;
    *height = Row(eCurrentResolution).crtHeight;
}

// The height keeps the row's aspect and rounds down: width 800 on row 20 gives 800 * 768 / 1360 =
// 451. Multiplying first matters, as 800 / 1360 would be 0 in integers.
void GetRenderResolution(unsigned* width, unsigned* height) {
    const ScreenSizeRow& r = Row(eCurrentResolution);
    *width = GameScreenWidth;
    *height = r.gameWidth ? GameScreenWidth * r.gameHeight / r.gameWidth : 0;
}

int GetSpriteResolution(unsigned* width, unsigned* height) {
    const int ratio = ConfigMgr_GetScreenRatio();
    // Ratio 1 gives 640x480 and ratio 2 gives 1280x768 whatever the current row; other ratios
    // follow the row.
    const ScreenSizeRow& r = ratio == 1 ? Row(kSpriteRow4by3) : ratio == 2 ? Row(kSpriteRowWide) : Row(eCurrentResolution);
    *width = r.gameWidth;
    *height = r.gameHeight;
    return ratio;
}

// Reading clears the flag, so with two callers only the first sees a change.
int CheckScreenMode() {
    const int changed = bIsChangeScreenMode;
    bIsChangeScreenMode = 0;
    return changed;
}
