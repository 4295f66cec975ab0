// The game's application class over the renderer's application: the initialisation chain,
// the frame body and the end of frame.
#pragma once

#include "renderer/vorn/qb_application.h"

class MyApp : public QuenbyApplication {
public:
    MyApp(const char* title, int width, int height, int crtWidth, int crtHeight, int refreshRate, int argc,
          char** argv);
    ~MyApp() override;

    int Initialize() override;
    int Process() override;
    int Finalize() override;
    int EndFrame() override;
    // The hidden pointer is a crosshair while the mouse stands in for the gun (ZV_POINTER).
    int ChangeMouseCursorDisplay(unsigned show) override;
};

// Fills the renderer system configuration the game runs with for a window of that size.
void SetQbSystemConfigure(QbSystemConfigure* configure, int width, int height);
