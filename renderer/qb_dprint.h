// The renderer's debug text print over the framework's screen print: colour and character
// size settings, a per-frame stack of saved settings in entry work, and the frame-end flush.
#pragma once

int _qbDPrintOpenLibrary();
int _qbDPrintCloseLibrary();
void _qbDPrintBeginFrame();
// Reports an unwound stack (code 86), then flushes the framework's print.
void _qbDPrintEndFrame();

void QbDPrintEnable();
void QbDPrintDisable();
unsigned QbDPrintGetEnable();
void QbDPrintSetColor(unsigned color);  // 0xAARRGGBB
unsigned QbDPrintGetColor();
void QbDPrintSetSize(int size);
void QbDPrintSetWidth(int width);
int QbDPrintGetWidth();
void QbDPrintSetHeight(int height);
int QbDPrintGetHeight();
void QbDPrintSetCenter(float x, float y);
void QbDPrintGetCenter(float* x, float* y);
void QbDPrintSetAspect(float x, float y);
void QbDPrintGetAspect(float* x, float* y);
// Saves colour, width and height (1), or 0 without entry work (code 84).
int QbDPrintPush();
// Restores the last saved settings (1), or 0 on an empty stack (code 85).
int QbDPrintPop();
