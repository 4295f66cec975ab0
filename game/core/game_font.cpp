// The game font: its archive block, the Unicode font and the text box it draws.
#include "game/core/game_font.h"

#include <cstring>
#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_heap.h"
#include "framework/zv_error.h"
#include "framework/zv_zvca.h"
#include "game/core/resolution.h"
#include "game/core/upper_links.h"
#include "renderer/qb_env.h"
#include "renderer/text/ml_text.h"
#include "renderer/text/qb_font.h"

namespace {

constexpr int kFontEnv = 15;
constexpr float kFontDepth = -1.00001f;

// A font block is the data of its chunk.
QbFontBlock BlockOf(ZvChunk* c) { return {c->Data(), c->dataSize}; }

}  // namespace

CFont::CFont(MlTask* parent) : MlTask(parent), font(new (std::nothrow) QbFont) {}

CFont::~CFont() {
    delete text;
    delete font;
    if (block) ZvHeapFree(block, 0);
}

int CFont::Setup(ZvChunk* chunk) {
    if (!chunk || !font) return 0;
    const uint64_t size = chunk->Size();
    if (size < kZvChunkHeaderBytes || size > 0xFFFFFFFFu) return 0;
    void* copy = ZvHeapAlloc(unsigned(size), 0);
    if (!copy) return 0;
    memcpy(copy, chunk, size_t(size));
    ZvChunk* archive = static_cast<ZvChunk*>(copy);
    // Checked against the chunk's own size: a cut or broken archive is refused whole.
    ZvChunk* glyphs = nullptr;
    ZvChunk* table = nullptr;
    ZvChunk* lines = nullptr;
    if (ZvZVCA_Initialize(archive, nullptr, nullptr, unsigned(size))) {
        glyphs = ZvZVCA_GetCnk(archive, 0, 0);
        table = ZvZVCA_GetCnk(archive, 0, 1);
        lines = ZvZVCA_GetCnk(archive, 0, 2);
    }
    if (!glyphs || !table || !lines || !font->LoadUnicode(BlockOf(glyphs), BlockOf(table))) {
        ZvErrorPrint("CFont::Setup: the font archive is no font (%u bytes)", unsigned(size));
        ZvHeapFree(copy, 0);
        // A failed load leaves the font without glyphs: nothing points into the old block but
        // the messages, which stay.
        return 0;
    }
    if (block) ZvHeapFree(block, 0);
    block = copy;
    messages = lines;
    // The new glyphs' cache, drawn afresh as the text asks for them.
    return font->m_cacheImage ? 1 : font->MakeSjisTexture();
}

void CFont::TextInit(int, int) {
    delete text;
    text = nullptr;
    if (!font) return;
    text = new (std::nothrow) MlText(language == 0 ? 50 : 100, 6, font);
    if (!text) return;
    text->Color(7);
    unsigned w = 0, h = 0;
    GetSpriteResolution(&w, &h);
    const float scale = float(w) / 1024.0f;
    const unsigned size = unsigned(40.0f * scale);
    text->SetFontSize(language == 0 ? size : size / 2, size);
    text->SetLineMargin(0, int(36.0f * scale));
}

int CFont::Clear() {
    if (!text) return 1;
    text->Clear();
    return 0;
}

void CFont::Restore() {
    // The font lets go of the glyphs inside the block before it is freed.
    if (font) font->LoadUnicode({}, {});
    Clear();
    messages = nullptr;
    if (block) ZvHeapFree(block, 0);
    block = nullptr;
}

int CFont::GetMaxLine() const { return messages ? MlTextGetMaxLine(messages, size_t(messages->Size())) : 0; }

const unsigned short* CFont::GetLine(int index) const {
    if (!messages || index < 0 || index >= GetMaxLine()) return nullptr;
    return MlTextGetTextPtr(messages, size_t(messages->Size()), unsigned(index));
}

void CFont::Draw() {
    if (!text || !EnvMgr_IsEnableRender(kFontEnv)) return;
    QbEnv* env = EnvMgr_SetEnv(kFontEnv);
    if (!env) return;
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m[14] = kFontDepth;
    env->SetCurrentMatrix(&m);
    text->m_originX = x;
    text->m_originY = y + yOffset;
    text->m_originZ = kFontDepth;
    text->Registration();
    text->Draw();
    KfUnitMatrix(&m);
    env->SetCurrentMatrix(&m);
}

void CFont::DrawOut() {
    if (!font) return;
    font->ReLoadFontTexture();
    font->RefreshFontHash();
}
