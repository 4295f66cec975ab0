// The sizes the game works with: the resolution row chosen at start-up from the cabinet's DIP
// switches gives the game resolution (the window contents), the window size and the CRT
// size; the render resolution is the game resolution at most 800 pixels wide.
#pragma once

struct ScreenSizeRow {
    unsigned gameWidth, gameHeight;
    unsigned windowWidth, windowHeight;
    unsigned crtWidth, crtHeight;
};
constexpr int kScreenSizeRows = 26;
extern const ScreenSizeRow screenSizeTbl[kScreenSizeRows];

constexpr unsigned kRenderWidthMax = 800;

// The row the DIP byte's top three bits select.
unsigned ResolutionRowOfDipSwitches(unsigned char dipsw);

int SetInitialResolution(int argc, char** argv);
void SetResolutionType(unsigned row);
unsigned GetResolutionType();
void GetResolution(unsigned* width, unsigned* height);
void GetAllWinResolution(unsigned* width, unsigned* height);
void GetCrtResolution(unsigned* width, unsigned* height);
void GetRenderResolution(unsigned* width, unsigned* height);
// The layout size of the 2D sprite screens; returns the screen ratio class.
int GetSpriteResolution(unsigned* width, unsigned* height);
// The screen-mode-changed flag, cleared.
int CheckScreenMode();
