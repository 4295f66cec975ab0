// Textures, texture surfaces and deferred upload.
#pragma once

class ZvHeap;

int _qbTextureSystemOpenLibrary();
int _qbTextureSystemCloseLibrary();
// The texture system over its heap; the texture count is not used.
int _qbTextureSystemInitQXGL(ZvHeap* heap, int textureCount);
int _qbTextureSystemFinishQXGL();
ZvHeap* QbTextureSystemGetHeap();
