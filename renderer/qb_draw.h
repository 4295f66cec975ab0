// Draw functions of render entries: model entries walk their chain of model draw records and
// pose and draw each with the QX model drawer.
#pragma once

#include <cstdint>

class QbEnv;
class QbTexture;
struct QbEnvEntry;

int _qbEntryDrawModel(QbEnvEntry* entry, QbEnv* env);
int _qbEntryDrawVolumeModel(QbEnvEntry* entry, QbEnv* env);
int _qbEntryDrawShadowVolumeModel(QbEnvEntry* entry, QbEnv* env);
int _qbEntryDrawDummyModel(QbEnvEntry* entry, QbEnv* env);
int _qbEntryDrawModelCollision(QbEnvEntry* entry, QbEnv* env);
// The texture the next model draw binds (number -1: the whole container).
void QbDrawSetTexture(QbTexture* texture);
void QbDrawSetTextureNum(QbTexture* texture, int number);
