// A game font: a bitmap font and a message file from one "ZVCA" chunk archive (archive 0:
// chunks 0 and 1 the Unicode glyphs and their table, chunk 2 the "MBUN" messages), with a text
// box that draws its line in the 2D render environment.
#pragma once

#include "framework/task/ml_task.h"

class MlText;
class QbFont;
struct ZvChunk;

class CFont : public MlTask {
public:
    explicit CFont(MlTask* parent);
    ~CFont() override;
    void Main() override {}
    void Draw() override;
    void DrawOut() override;

    // Copies the archive chunk to a block of its own and takes the font and messages from it;
    // 1 when the font's texture is made. A bad archive is refused (0) and the earlier font
    // stays; an earlier block is freed once the new one has taken its place.
    int Setup(ZvChunk* chunk);
    // A new text box for the language (50 or 100 characters, 6 lines). The arguments are not used.
    void TextInit(int, int);
    // Clears the text; 1 when there is no text box.
    int Clear();
    // Frees the archive block (the font keeps no data of it).
    void Restore();
    // Lines of the message file (0 without one).
    int GetMaxLine() const;
    // Line `index` of the message file, or none (no message data, an index outside the file).
    const unsigned short* GetLine(int index) const;

    QbFont* font;
    MlText* text = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float yOffset = 0.0f;
    const ZvChunk* messages = nullptr;
    void* block = nullptr;
    int language = 0;
};
