// The sprite banks of the data tree: bank 62 "credit", the credit display's notices and
// digits as ZeroZedozo scenes over one texture of text lines drawn with the debug print's
// built-in font.
#include <cstring>
#include <string>

#include "game/director/credit_mgr.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/scenewriter/dblk_writer.h"

namespace {

constexpr int kTexSize = 256;
constexpr int kGlyph = 8;  // texels of a character cell
constexpr int kPicture = 0;
constexpr float kBlinkHideFrame = 60.0f;

// The texture's lines: line 0 the credit characters, then the notices.
const char kCharacters[] = "0123456789 /";
constexpr int kCharacterCount = sizeof kCharacters - 1;
struct Line {
    int crop;
    std::string text;
};

// Crop ids: 0 to 11 the characters, then the notices' lines in order.
constexpr int kFirstCost = kCrFirstCost, kLastCost = kCrLastCost, kCosts = kLastCost - kFirstCost + 1;
enum { kCropInsertCoin = kCharacterCount, kCropSomeCredit, kCropPressStart, kCropStartCost, kCropContinueCost = kCropStartCost + kCosts };

// "<cost> CREDITS TO ...", one credit as "1 CREDIT TO ..." with a space after it, so every line
// of a notice is as long as its face.
std::string CostLine(int cost, const char* tail) {
    return cost == 1 ? std::string("1 CREDIT TO ") + tail + " " : std::to_string(cost) + " CREDITS TO " + tail;
}

std::vector<Line> NoticeLines() {
    std::vector<Line> lines = {{kCropInsertCoin, "INSERT COIN"}, {kCropSomeCredit, "ADD CREDIT"}, {kCropPressStart, "PRESS START"}};
    for (int c = kFirstCost; c <= kLastCost; ++c) lines.push_back({kCropStartCost + c - kFirstCost, CostLine(c, "START")});
    for (int c = kFirstCost; c <= kLastCost; ++c) lines.push_back({kCropContinueCost + c - kFirstCost, CostLine(c, "CONTINUE")});
    return lines;
}

float U(int texel) { return float(texel) / kTexSize; }

DblkCrop Crop(int id, int x, int y, int w) { return {id, U(x), U(y), U(x + w), U(y + kGlyph)}; }

// The texture and its crop list.
void TextureAndCrops(std::vector<uint8_t>* texture, std::vector<DblkCropList>* lists) {
    std::vector<uint8_t> image(size_t(kTexSize) * kTexSize * 4, 0);
    DblkCropList list;
    list.pictureID = kPicture;
    list.textureName = "credit.dds";
    for (int i = 0; i < kCharacterCount; ++i) {
        DtPutFontChar(&image, kTexSize, i * kGlyph, 0, kCharacters[i]);
        list.crops.push_back(Crop(i, i * kGlyph, 0, kGlyph));
    }
    int y = kGlyph;
    for (const Line& l : NoticeLines()) {
        for (size_t i = 0; i < l.text.size(); ++i) DtPutFontChar(&image, kTexSize, int(i) * kGlyph, y, l.text[i]);
        list.crops.push_back(Crop(l.crop, 0, y, int(l.text.size()) * kGlyph));
        y += kGlyph;
    }
    QxDdsSpec spec;
    spec.width = spec.height = kTexSize;
    *texture = QxWriteOneTextureChunk(spec, image);
    lists->push_back(list);
}

// A motion holding pattern `pattern`, blinking (shown for 60 of its 90 frames) or not,
// hidden throughout when `hidden`.
DblkMotion Motion(int pattern, bool blink, bool hidden) {
    DblkMotion m;
    m.id = 0;
    m.tracks[kDblkX].keys = {DblkFloatKey(0, 0)};
    m.tracks[kDblkY].keys = {DblkFloatKey(0, 0)};
    m.tracks[kDblkScaleX].keys = {DblkFloatKey(0, 1)};
    m.tracks[kDblkScaleY].keys = {DblkFloatKey(0, 1)};
    m.tracks[kDblkColor].keys = {DblkColorKey(0, 255, 255, 255, 255)};
    for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = {DblkColorKey(0, 255, 255, 255, 255)};
    m.tracks[kDblkPattern].keys = {DblkIntKey(0, pattern, 2)};
    if (hidden)
        m.tracks[kDblkHide].keys = {DblkIntKey(0, 1, 2)};
    else if (blink)
        m.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2), DblkIntKey(int32_t(kBlinkHideFrame), 1, 2)};
    else
        m.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2)};
    return m;
}

// One cast of a face `chars` cells wide, centred on the scene's origin, cropping the patterns
// (crop ids) given, in `colour`.
DblkScene Scene(int chars, int cell, const std::vector<int>& crops, const uint8_t (&colour)[4]) {
    DblkScene s;
    DblkFamily f;
    DblkCast c;
    c.pivotX = float(chars * cell) / 2.0f;
    c.pivotY = float(cell) / 2.0f;
    f.casts.push_back(c);
    DblkFace face;
    face.width = chars * cell;
    face.height = cell;
    face.cropList = 0;
    face.crop = crops.empty() ? -1 : crops[0];
    memcpy(face.color, colour, 4);
    for (int v = 0; v < 4; ++v) memcpy(face.vertexColor[v], colour, 4);
    for (int id : crops) face.patterns.push_back({uint16_t(kPicture), uint16_t(id)});
    f.faces.push_back(face);
    s.families.push_back(f);
    return s;
}

void AddBank(DblkScene& s, const DblkMotion& m, int32_t end) {
    DblkBank b;
    b.endFrame = end;
    b.motions.push_back(m);
    s.banks.push_back(b);
}

const uint8_t kWhite[4] = {255, 255, 255, 255}, kYellow[4] = {255, 220, 40, 255}, kCyan[4] = {120, 230, 255, 255};

// A notice: banks 0 (screen ratio class 2) and 1 (the others) blink its one line.
DblkScene Notice(const std::string& text, int crop, int cell, const uint8_t (&colour)[4]) {
    DblkScene s = Scene(int(text.size()), cell, {crop}, colour);
    AddBank(s, Motion(0, true, false), int32_t(kCrBlinkFrames));
    AddBank(s, Motion(0, true, false), int32_t(kCrBlinkFrames));
    return s;
}

// A cost notice: bank cost + 6 (class 2) or cost + 22 shows "<cost> CREDITS TO ...".
DblkScene CostNotice(int firstCrop, const char* tail, int cell) {
    std::vector<int> crops;
    for (int c = kFirstCost; c <= kLastCost; ++c) crops.push_back(firstCrop + c - kFirstCost);
    DblkScene s = Scene(int(strlen(tail)) + 2, cell, crops, kCyan);
    for (int b = 0; b < 32; ++b) {
        const int cost = b >= 22 ? b - 22 : b - 6;
        const bool shows = (b <= 15 || b >= 22) && cost >= kFirstCost && cost <= kLastCost;
        AddBank(s, Motion(shows ? cost - kFirstCost : 0, true, !shows), int32_t(kCrBlinkFrames));
    }
    return s;
}

// A digit: bank 8 + d (class 2) or 28 + d shows d, 18/38 a space, 19/39 a slash.
DblkScene Digit(int cell) {
    std::vector<int> crops;
    for (int i = 0; i < kCharacterCount; ++i) crops.push_back(i);
    DblkScene s = Scene(1, cell, crops, kWhite);
    for (int b = 0; b < 40; ++b) {
        const int k = b >= 28 ? b - 28 : b - 8;
        const bool shows = (b >= 8 && b < 20) || b >= 28;
        AddBank(s, Motion(shows ? k : 0, false, !shows || k == 10), int32_t(kCrBlinkFrames));
    }
    return s;
}

// A scene that shows nothing.
DblkScene Blank() {
    DblkScene s = Scene(1, kCrPlayerCell, {0}, kWhite);
    AddBank(s, Motion(0, false, true), 1);
    return s;
}

void AddScene(BankWriter* w, const DblkScene& s) { w->Add(0, "QCSA", WriteDblkScene(s)); }

}  // namespace

void DtSpriteContent(int bank, BankWriter* w) {
    if (bank != kCrBank) return;
    for (int cell : {kCrSharedCell, kCrPlayerCell}) {
        AddScene(w, Notice("INSERT COIN", kCropInsertCoin, cell, kWhite));
        AddScene(w, Notice("ADD CREDIT", kCropSomeCredit, cell, kWhite));
        AddScene(w, Notice("PRESS START", kCropPressStart, cell, kYellow));
        AddScene(w, CostNotice(kCropStartCost, "CREDITS TO START", cell));
        AddScene(w, CostNotice(kCropContinueCost, "CREDITS TO CONTINUE", cell));
        AddScene(w, Digit(cell));
    }
    for (int spare = 12; spare < kCrCropsEntry; ++spare) AddScene(w, Blank());
    std::vector<uint8_t> texture;
    std::vector<DblkCropList> crops;
    TextureAndCrops(&texture, &crops);
    w->Add(0, "QCSC", WriteDblkTexCrops(crops));
    w->Add(0, "QTEX", texture);
}
