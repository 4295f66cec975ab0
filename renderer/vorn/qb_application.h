// The renderer's application between the framework's window application and the game's: it
// owns the render system's configuration and buffer, starts and stops the render system
// around the framework, brackets every frame, and carries a screen-switch request.
#pragma once

#include "framework/zv_application.h"
#include "renderer/qb_system.h"

class QuenbyApplication : public ZuvetraApplication {
public:
    QuenbyApplication(const char* title, int width, int height, int screenWidth, int screenHeight, int refreshRate,
                      int argc, char** argv);
    ~QuenbyApplication() override;

    int Initialize() override;
    int Process() override;
    int Finalize() override;
    int BeginFrame() override;
    int EndFrame() override;

    int m_renderBufferSize;
    void* m_renderBuffer;
    QbSystemConfigure m_configure;
    float m_backColor[4];
    int m_word;
    int m_screenSwitchRequest;  // set by game code; served by the next Process
    int m_screenState;
};
