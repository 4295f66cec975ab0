// The scene kernel's start and stop: its work buffer, the essence and spangle servers with the
// QX adapters, and the display buffers.
#pragma once

class RykEssenceServer;
class RykSpangleServer;

constexpr unsigned kGlintoraBufferBytes = 0x2000000;

extern void* gpGlintoraBuff;
extern RykEssenceServer* gpEssenceServer;
extern RykSpangleServer* gpSpangleServer;

int InitGlintora();
int ExitGlintora();
