// Texture file lists: each entry's DDS file read from the texture path into a new GL texture
// with the entry's filters, or (for entries without a file) only its user words.
#include <cstring>

#include "qxlib/Util/qxu_internal.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxglproc.h"

namespace {

// Turns texture file entries into GL textures and gives them back. qxuTexLoadFile walks the list,
// qxuTexLoadFileOne reads, uploads and sets up one entry under the stored path, and qxuTexRelease
// deletes the names. All but the path and filter helpers need a current GL context for entries
// that have a texture.
constexpr GLenum kGlMaxAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY_EXT

char qxsTexturePath[kQxuPathBytes] = "";

}  // namespace

int qxuTexSetFilePath(const char* path) {
    return qxuStorePath(qxsTexturePath, path) ? 1 : 0;
}

const char* qxuTexGetFilePath() { return qxsTexturePath; }

// Codes 6 to 14 repeat the linear filters of codes 1, 4 and 5 in groups of three with anisotropy
// 2, 4 and 8: code 10 gives GL_LINEAR_MIPMAP_NEAREST with 4. Codes above 14 stay nearest with 1.
QXS_TEXFILTER qxuTexFilterFromCodes(uint32_t flags, uint16_t minCode, uint16_t magCode) {
    if (flags & kQxTexFileNearest) minCode = magCode = 0;
    QXS_TEXFILTER f = {GL_NEAREST, magCode == 1 ? GLenum(GL_LINEAR) : GLenum(GL_NEAREST), 1.0f};
    switch (minCode) {
        case 1: case 6: case 9: case 12: f.minFilter = GL_LINEAR; break;
        case 2: f.minFilter = GL_NEAREST_MIPMAP_NEAREST; break;
        case 3: f.minFilter = GL_NEAREST_MIPMAP_LINEAR; break;
        case 4: case 7: case 10: case 13: f.minFilter = GL_LINEAR_MIPMAP_NEAREST; break;
        case 5: case 8: case 11: case 14: f.minFilter = GL_LINEAR_MIPMAP_LINEAR; break;
        default: break;
    }
    if (minCode >= 6 && minCode <= 8) f.anisotropy = 2.0f;
    if (minCode >= 9 && minCode <= 11) f.anisotropy = 4.0f;
    if (minCode >= 12 && minCode <= 14) f.anisotropy = 8.0f;
    return f;
}

int qxuTexLoadFileOne(QXS_TEXINFO* info, const QXS_TEXFILE* file) {
    // Takes both user words whatever the copy flags say, and leaves info->texture as it was.
    if (file->flags & kQxTexFileNoFile) {
        info->user0 = file->user0;
        info->user1 = file->user1;
        info->reserved = 0;
        return 1;
    }
    char name[kQxuPathBytes];
    const char* fileName = file->name.get();
    if (!fileName || !qxuJoinPath(name, qxsTexturePath, fileName)) return -1;
    size_t size = 0;
    void* image = qxuReadFile(name, &size);
    if (!image) return -1;

    GLuint texture = 0;
    qxgGL.GenTextures(1, &texture);
    // Stored before the upload, so that after a failed one qxuTexRelease still finds the name to
    // delete.
    info->texture = texture;
    qxgGL.BindTexture(GL_TEXTURE_2D, texture);
    const int levels = qxuTexLoadDDSTexImage2D(image, size, nullptr, nullptr);
    qxuMemFree(image);
    if (levels < 0) return -1;

    const QXS_TEXFILTER f = qxuTexFilterFromCodes(file->flags, file->minFilter, file->magFilter);
    // These calls act on the texture bound above, which stays bound on return.
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(f.minFilter));
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(f.magFilter));
    qxgGL.TexParameterf(GL_TEXTURE_2D, kGlMaxAnisotropy, f.anisotropy);
    info->user1 = (file->flags & kQxTexFileCopyUser1) ? file->user1 : 0;
    info->user0 = (file->flags & kQxTexFileCopyUser0) ? file->user0 : 0;
    info->reserved = 0;
    return 1;
}

// A texture list shorter than the file list cannot take every entry: refused at that entry.
int qxuTexLoadFile(QXS_TEXLIST* list, const QXS_TEXFILELIST* files) {
    for (int i = 0; i < files->count; ++i) {
        // With 2 texture entries and 3 files, entries 0 and 1 are loaded and stay loaded when i =
        // 2 returns -1.
        if (i >= list->count) return -1;
        const int r = qxuTexLoadFileOne(&list->entries[i], &files->entries[i]);
        if (r < 0) return r;
    }
    return 1;
}

int qxuTexRelease(QXS_TEXLIST* list) {
    for (int i = 0; i < list->count; ++i) {
        QXS_TEXINFO& e = list->entries[i];
        if (e.texture) qxgGL.DeleteTextures(1, &e.texture);
        // Zero makes a second release of the same list harmless.
        e.texture = 0;
    }
    return 1;
}
