// Texture lists and binding their entries to texture units.
#include <cstring>

#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

// Only the pointer is held, so the list must stay alive while it is current. qxSetTexture also
// replaces it, and qxSetTextureNum reads it.
QXS_TEXLIST* qxgCurrentTextureList = nullptr;

// A null buffer leaves *list untouched, and a negative n makes an empty list. For n = 3 the buffer
// needs 8 + 48 = 56 bytes.
void qxSetUpTexlist(QXS_TEXLIST** list, int n, void* buffer) {
    if (!buffer) return;
    if (n < 0) n = 0;
    QXS_TEXLIST* l = static_cast<QXS_TEXLIST*>(buffer);
    QXS_TEXINFO* entries = reinterpret_cast<QXS_TEXINFO*>(static_cast<uint8_t*>(buffer) + sizeof(QXS_TEXLIST));
    std::memset(entries, 0, sizeof(QXS_TEXINFO) * static_cast<size_t>(n));
    l->count = n;
    l->entries = entries;
    if (list) *list = l;
}

int qxSetTextureList(QXS_TEXLIST* list) {
    qxgCurrentTextureList = list;
    return 1;
}

// On failure *list keeps its old value.
int qxGetTextureList(QXS_TEXLIST** list) {
    if (!list || !qxgCurrentTextureList) return -1;
    *list = qxgCurrentTextureList;
    return 1;
}

bool qxSelectTextureUnit(int unit) {
    if (unit < 0 || unit >= qxgGLExtensions.textureUnits) return false;
    qxgGL.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    return true;
}

int qxSetTexture(int unit, QXS_TEXLIST* list, int index) {
    // Done before the unit check, so the list becomes current even when the unit is refused.
    if (index >= 0) qxgCurrentTextureList = list;
    if (!qxSelectTextureUnit(unit) || index < 0) return 1;
    // A material naming an entry past the list (or with no list) gets no texture rather
    // than a read outside the list.
    const bool inside = list && index < list->count;
    // Binding texture 0 clears what an earlier material left on the unit.
    qxgGL.BindTexture(GL_TEXTURE_2D, inside ? list->entries[index].texture : 0);
    return 1;
}

int qxSetTextureNum(int unit, int index) { return qxSetTexture(unit, qxgCurrentTextureList, index); }

int qxSetTexInfo(int unit, const QXS_TEXINFO* info) {
    // The unit is selected first, so a null info still changes the active unit but keeps its
    // binding.
    if (qxSelectTextureUnit(unit) && info) qxgGL.BindTexture(GL_TEXTURE_2D, info->texture);
    return 1;
}

void qxPutDisableTexturesGL() {
    // Unit 0 keeps its coordinate array enabled or disabled as it was.
    for (int unit = 1; unit <= 3; ++unit) {
        qxgGL.ClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        qxgGL.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Later texture coordinate pointer calls act on the client-active unit, so it goes back to 0.
    qxgGL.ClientActiveTexture(GL_TEXTURE0);
}
