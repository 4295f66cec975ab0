// The stages' telops in their common sprite banks (stage01_0commonspr, stage02_0commonspr): the
// title over the stage's way in and the warning before the boss's arena, each a ZeroZedozo scene
// of two lines of the debug print's glyphs, scaled up, that fade in, stand and fade out; bank 0
// lays them out for the wide screen, bank 1 for 4:3. Both stages keep the same entries.
#include <string>
#include <vector>

#include "game/director/stage01_layout.h"
#include "game/director/stage02_layout.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/scenewriter/dblk_writer.h"

namespace {

constexpr int kTexW = 256, kTexH = 64;
constexpr int kGlyph = 8;
constexpr int kPicture = 0;

struct Line {
    std::string text;
    float scale;
    float dy;  // from the screen's middle, in layout pixels
    uint8_t colour[4];
};
struct Telop {
    int bank;
    int sceneEntry;
    std::vector<Line> lines;
    int frames;
};

const Telop kTelops[] = {
    {st01::kTelopBank, st01::kTelopTitleScene,
     {{"STAGE 1", 5.0f, -30, {235, 225, 205, 255}}, {"THE DEAD OF NIGHT", 2.5f, 25, {200, 40, 30, 255}}},
     st01::kTelopFrames},
    {st01::kTelopBank, st01::kTelopWarningScene,
     {{"WARNING", 5.0f, -20, {230, 40, 30, 255}}, {"SOMETHING BIG IS COMING", 2.0f, 28, {235, 225, 205, 255}}},
     st01::kTelopFrames},
    {st02::kTelopBank, st01::kTelopTitleScene,
     {{"STAGE 2", 5.0f, -30, {205, 225, 235, 255}}, {"UNDER THE CITY", 2.5f, 25, {60, 170, 150, 255}}},
     st01::kTelopFrames},
    {st02::kTelopBank, st01::kTelopWarningScene,
     {{"WARNING", 5.0f, -20, {230, 40, 30, 255}}, {"IT RIDES THE LIFT SHAFT", 2.0f, 28, {205, 225, 235, 255}}},
     st01::kTelopFrames},
};

// Every line of the bank's telops gets a row of its texture: its crop id is its row.
std::vector<std::string> Rows(int bank) {
    std::vector<std::string> rows;
    for (const Telop& t : kTelops)
        if (t.bank == bank)
            for (const Line& l : t.lines) rows.push_back(l.text);
    return rows;
}

float U(int x) { return float(x) / kTexW; }
float V(int y) { return float(y) / kTexH; }

DblkKey Alpha(int frame, const uint8_t (&c)[4], uint8_t a) { return DblkColorKey(frame, c[0], c[1], c[2], a); }

DblkScene Scene(const Telop& t, int firstRow) {
    DblkScene s;
    static const float kWidth[2] = {1280, 640}, kHeight[2] = {768, 480};
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const Line& l = t.lines[i];
        DblkFamily f;
        // Each line its own cast, face and motion, matched by their matrix index.
        DblkCast c;
        c.matrixIndex = c.faceMatrixIndex = int32_t(i);
        c.pivotX = float(l.text.size() * kGlyph) / 2.0f;
        c.pivotY = kGlyph / 2.0f;
        f.casts.push_back(c);
        DblkFace face;
        face.width = int(l.text.size()) * kGlyph;
        face.height = kGlyph;
        face.matrixIndex = int32_t(i);
        face.cropList = 0;
        face.crop = firstRow + int(i);
        face.patterns.push_back({uint16_t(kPicture), uint16_t(firstRow + int(i))});
        f.faces.push_back(face);
        s.families.push_back(f);
    }
    for (int layout = 0; layout < 2; ++layout) {
        DblkBank bank;
        bank.endFrame = t.frames;
        const float scale = layout == 0 ? 2.0f : 1.0f;
        for (size_t i = 0; i < t.lines.size(); ++i) {
            const Line& l = t.lines[i];
            DblkMotion m;
            m.id = int32_t(i);
            m.tracks[kDblkX].keys = {DblkFloatKey(0, kWidth[layout] / 2)};
            m.tracks[kDblkY].keys = {DblkFloatKey(0, kHeight[layout] / 2 + l.dy * scale)};
            // It grows a little as it comes.
            m.tracks[kDblkScaleX].keys = {DblkFloatKey(0, l.scale * scale * 0.85f), DblkFloatKey(40, l.scale * scale)};
            m.tracks[kDblkScaleY].keys = {DblkFloatKey(0, l.scale * scale * 0.85f), DblkFloatKey(40, l.scale * scale)};
            m.tracks[kDblkColor].keys = {Alpha(0, l.colour, 0), Alpha(40, l.colour, 255), Alpha(t.frames - 50, l.colour, 255),
                                         Alpha(t.frames - 10, l.colour, 0)};
            for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = m.tracks[kDblkColor].keys;
            m.tracks[kDblkPattern].keys = {DblkIntKey(0, 0, 2)};
            m.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2)};
            bank.motions.push_back(m);
        }
        s.banks.push_back(bank);
    }
    return s;
}

}  // namespace

bool DtIsTelopBank(int bank) { return bank == st01::kTelopBank || bank == st02::kTelopBank; }

void DtTelopContent(int bank, BankWriter* w) {
    if (!DtIsTelopBank(bank)) return;
    const std::vector<std::string> rows = Rows(bank);
    std::vector<uint8_t> image(size_t(kTexW) * kTexH * 4, 0);
    DblkCropList list;
    list.pictureID = kPicture;
    list.textureName = "telop.dds";
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = int(r) * kGlyph;
        for (size_t i = 0; i < rows[r].size(); ++i) DtPutFontChar(&image, kTexW, int(i) * kGlyph, y, rows[r][i]);
        list.crops.push_back({int(r), U(0), V(y), U(int(rows[r].size()) * kGlyph), V(y + kGlyph)});
    }
    QxDdsSpec spec;
    spec.width = kTexW;
    spec.height = kTexH;
    while (w->Count() < unsigned(st01::kTelopCropsEntry)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    w->Add(0, "QCSC", WriteDblkTexCrops({list}));
    w->Add(0, "QTEX", QxWriteOneTextureChunk(spec, image));
    int row = 0;
    for (const Telop& t : kTelops) {
        if (t.bank != bank) continue;
        while (w->Count() < unsigned(t.sceneEntry)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
        w->Add(0, "QCSA", WriteDblkScene(Scene(t, row)));
        row += int(t.lines.size());
    }
}
