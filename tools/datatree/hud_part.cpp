// The players' HUD bank 61 "commonspr": ZeroZedozo scenes (entries 0 to 53; those the HUD
// does not play are blank), the crop set (54) and the texture (57) of text lines drawn with
// the debug print's built-in font and one white block for bars and frames. Every bank is laid
// out twice: the wide banks for 1280 x 768, the 4:3 ones for 640 x 480.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "qxlib/Print/qxprint.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/scenewriter/dblk_writer.h"

namespace {

constexpr int kTexW = 256, kTexH = 512, kGlyph = 8, kGap = 2, kPicture = 0;
constexpr int kScenes = 54, kCropsEntry = 54, kTextureEntry = 57;

struct Rgba {
    uint8_t r, g, b, a;
};
const Rgba kWhite = {255, 255, 255, 255}, kRed = {255, 60, 40, 255}, kYellow = {255, 220, 40, 255},
           kCyan = {120, 230, 255, 255}, kGreen = {90, 255, 120, 255}, kGrey = {150, 150, 150, 255},
           kDim = {140, 140, 140, 255}, kFlash = {255, 0, 0, 255}, kBlack = {0, 0, 0, 255};

// The texture: text lines placed as they are asked for, and the white block.
class Atlas {
public:
    Atlas() : m_image(size_t(kTexW) * kTexH * 4, 0) {
        for (int j = 0; j < kGlyph; ++j)
            for (int i = 0; i < kGlyph; ++i) memset(&m_image[(size_t(j) * kTexW + size_t(i)) * 4], 255, 4);
        m_list.pictureID = kPicture;
        m_list.textureName = "commonspr.dds";
        m_list.crops.push_back({kBlock, U(1), V(1), U(kGlyph - 1), V(kGlyph - 1)});
        m_y = kGlyph + kGap;
    }
    static constexpr int kBlock = 0;
    // The crop of `text`, drawn once.
    int Text(const std::string& text) {
        auto it = m_ids.find(text);
        if (it != m_ids.end()) return it->second;
        const int w = int(text.size()) * kGlyph;
        // A clear gap around each line keeps the filter from reading its neighbours.
        if (m_x + w > kTexW) m_x = 0, m_y += kGlyph + kGap;
        if (m_y + kGlyph > kTexH) return kBlock;  // full: the block stands in
        // Spaces stay clear: the font's blank cell is outlined.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != ' ') DtPutFontChar(&m_image, kTexW, m_x + int(i) * kGlyph, m_y, text[i]);
        const int id = int(m_list.crops.size());
        m_list.crops.push_back({id, U(m_x), V(m_y), U(m_x + w), V(m_y + kGlyph)});
        m_x += w + kGap;
        m_ids[text] = id;
        return id;
    }
    std::vector<uint8_t> Texture() const {
        QxDdsSpec spec;
        spec.width = kTexW;
        spec.height = kTexH;
        return QxWriteOneTextureChunk(spec, m_image);
    }
    std::vector<uint8_t> Crops() const { return WriteDblkTexCrops({m_list}); }

private:
    static float U(int x) { return float(x) / kTexW; }
    static float V(int y) { return float(y) / kTexH; }
    std::vector<uint8_t> m_image;
    DblkCropList m_list;
    std::map<std::string, int> m_ids;
    int m_x = 0, m_y = 0;
};

// One bank of a one-face scene: what it shows (a text, or the block when empty) where, how
// big, in which colour, for how long, blinking or hidden; a gauge bank shrinks its width
// from full to nothing over its length.
struct Show {
    std::string text;
    float x = 0, y = 0, scale = 2;
    Rgba colour = kWhite;
    int frames = 30;
    bool blink = false, hidden = false, gauge = false;
    float w = 0, h = 0;  // the block's size
};

Show Hidden() {
    Show s;
    s.hidden = true;
    s.frames = 1;
    return s;
}

DblkKey Colour(int32_t frame, const Rgba& c) { return DblkColorKey(frame, c.r, c.g, c.b, c.a); }

// A scene of one cast whose banks are `banks`; texts are padded to one width, centred.
DblkScene OneFace(Atlas* atlas, std::vector<Show> banks) {
    size_t width = 1;
    for (const Show& b : banks) width = std::max(width, b.text.size());
    DblkScene s;
    DblkFamily f;
    DblkCast c;
    c.pivotX = float(width * kGlyph) / 2.0f;
    c.pivotY = float(kGlyph) / 2.0f;
    f.casts.push_back(c);
    DblkFace face;
    face.width = int(width) * kGlyph;
    face.height = kGlyph;
    face.cropList = 0;
    face.crop = Atlas::kBlock;
    std::vector<int> patterns;
    for (const Show& b : banks) {
        std::string t = b.text;
        if (!t.empty()) t = std::string((width - t.size()) / 2, ' ') + t + std::string(width - t.size() - (width - t.size()) / 2, ' ');
        const int crop = t.empty() ? Atlas::kBlock : atlas->Text(t);
        if (std::find(patterns.begin(), patterns.end(), crop) == patterns.end()) patterns.push_back(crop);
    }
    for (int id : patterns) face.patterns.push_back({uint16_t(kPicture), uint16_t(id)});
    f.faces.push_back(face);
    s.families.push_back(f);
    for (const Show& b : banks) {
        std::string t = b.text;
        if (!t.empty()) t = std::string((width - t.size()) / 2, ' ') + t + std::string(width - t.size() - (width - t.size()) / 2, ' ');
        const int crop = t.empty() ? Atlas::kBlock : atlas->Text(t);
        const int pattern = int(std::find(patterns.begin(), patterns.end(), crop) - patterns.begin());
        DblkMotion m;
        m.tracks[kDblkX].keys = {DblkFloatKey(0, b.x)};
        m.tracks[kDblkY].keys = {DblkFloatKey(0, b.y)};
        const float sx = t.empty() ? b.w / float(width * kGlyph) : b.scale, sy = t.empty() ? b.h / kGlyph : b.scale;
        m.tracks[kDblkScaleX].keys = {DblkFloatKey(0, sx)};
        if (b.gauge) m.tracks[kDblkScaleX].keys.push_back(DblkFloatKey(b.frames, 0.0f));
        m.tracks[kDblkScaleY].keys = {DblkFloatKey(0, sy)};
        m.tracks[kDblkColor].keys = {Colour(0, b.colour)};
        for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = {Colour(0, b.colour)};
        m.tracks[kDblkPattern].keys = {DblkIntKey(0, pattern, 2)};
        if (b.hidden)
            m.tracks[kDblkHide].keys = {DblkIntKey(0, 1, 2)};
        else if (b.blink)
            m.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2), DblkIntKey(b.frames / 2, 1, 2)};
        else
            m.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2)};
        DblkBank bank;
        bank.endFrame = b.frames;
        bank.motions.push_back(m);
        s.banks.push_back(bank);
    }
    return s;
}

// The screens the two layouts are made for.
struct Layout {
    float w, h;
};
const Layout kWide = {1280, 768}, kNarrow = {640, 480};

// `n` banks of each layout: the wide ones first, then the 4:3 ones from `narrowFirst`; `make`
// gives bank k of a layout (k counts from 0 in each).
template <class F> std::vector<Show> Both(int n, int narrowFirst, F make) {
    std::vector<Show> banks(size_t(narrowFirst + n), Hidden());
    for (int k = 0; k < n; ++k) {
        banks[size_t(k)] = make(k, kWide);
        banks[size_t(narrowFirst + k)] = make(k, kNarrow);
    }
    return banks;
}

Show At(std::string text, float x, float y, Rgba c, int frames = 30, float scale = 2) {
    Show s;
    s.text = std::move(text);
    s.x = x, s.y = y, s.colour = c, s.frames = frames, s.scale = scale;
    return s;
}

Show Block(float x, float y, float w, float h, Rgba c, int frames = 30) {
    Show s;
    s.x = x, s.y = y, s.w = w, s.h = h, s.colour = c, s.frames = frames;
    return s;
}

// The corner of player p's elements: bottom left or bottom right.
float SideX(int p, const Layout& l) { return p == 0 ? l.w * 0.12f : l.w * 0.88f; }

void PlayerScenes(Atlas* a, int p, std::map<int, DblkScene>* out) {
    auto& o = *out;
    const std::string tag = p == 0 ? "1P " : "2P ";
    // Life: live banks 0-8 (lives 1 to 9), losing banks 9-17 (lives 8 down to 0); 4:3 from 18.
    o[27 + p] = OneFace(a, Both(18, 18, [&](int k, const Layout& l) {
        const bool losing = k >= 9;
        Show s = At(tag + "LIFE " + std::to_string(losing ? 17 - k : k + 1), SideX(p, l), l.h - 30, losing ? kRed : kGreen,
                    losing ? 30 : 60);
        s.blink = losing;
        return s;
    }));
    // Stock: bank 5 - n shows n sub-weapons; 4:3 from 6.
    o[21 + p] = OneFace(a, Both(6, 6, [&](int k, const Layout& l) {
        return At("SUB " + std::to_string(5 - k), SideX(p, l), l.h - 55, kYellow, 10);
    }));
    // Gun state: free, taken, given back; 4:3 from 3.
    o[p == 0 ? 29 : 32] = OneFace(a, Both(3, 3, [&](int k, const Layout& l) {
        static const char* kText[3] = {"GUN", "GUN LOST", "GUN BACK"};
        return At(kText[k], SideX(p, l), l.h - 80, k == 1 ? kRed : kWhite, 20);
    }));
    // Reload prompt: appearing, then blinking; 4:3 from 3.
    o[p == 0 ? 31 : 34] = OneFace(a, Both(2, 3, [&](int k, const Layout& l) {
        Show s = At("RELOAD!", p == 0 ? l.w * 0.25f : l.w * 0.75f, l.h * 0.5f, kYellow, k == 0 ? 10 : 30, 3);
        s.blink = k == 1;
        return s;
    }));
    // Continue: the countdown (its frame follows the time left), the end, the leaving; 4:3
    // from 3.
    o[19 + p] = OneFace(a, Both(3, 3, [&](int k, const Layout& l) {
        static const char* kText[3] = {"CONTINUE?", "GAME OVER", "GAME OVER"};
        Show s = At(kText[k], p == 0 ? l.w * 0.25f : l.w * 0.75f, l.h * 0.45f, kCyan, k == 0 ? 90 : 60, 3);
        s.blink = k == 2;
        return s;
    }));
    // Score digits: 0-9, then 10-19 the leading zeros; 4:3 from 20.
    o[36 + p] = OneFace(a, Both(20, 20, [&](int k, const Layout& l) {
        return At(std::to_string(k % 10), p == 0 ? l.w * 0.3f : l.w * 0.95f, 20, k < 10 ? kWhite : kGrey, 1);
    }));
    // Damage pictures: banks 0-71, each a hit mark at the player's side; overlay B's banks
    // 16, 33, 50 and 67 flash a red band over the top of the screen.
    std::vector<Show> hits(72);
    for (int k = 0; k < 72; ++k) {
        const Layout& l = k < 34 || (k >= 68 && k < 70) ? kWide : kNarrow;
        hits[size_t(k)] = (k == 16 || k == 33 || k == 50 || k == 67)
                              ? Block(l.w / 2, 12, l.w, 24, kFlash, 20)
                              : At("HIT!", p == 0 ? l.w * 0.3f : l.w * 0.7f, l.h * 0.3f, kRed, 30, 4);
    }
    o[p == 0 ? 30 : 33] = OneFace(a, hits);
    // Headshot figures: chain steps 2 to 5, 4:3 from 4.
    o[23 + p] = OneFace(a, Both(4, 4, [&](int k, const Layout& l) {
        return At(k == 0 ? "HEADSHOT!" : "HEADSHOT X" + std::to_string(k + 1), SideX(p, l), l.h * 0.7f, kYellow, 45);
    }));
    // Pop-ups: life and stock (bank 0 wide, 1 4:3), items (0-11 wide, 12-23), the bonus
    // figure of 2 to 20 (0-18 wide, 19-37).
    o[11 + p] = OneFace(a, Both(1, 1, [&](int, const Layout& l) { return At("LIFE UP", SideX(p, l), l.h * 0.62f, kGreen, 45); }));
    o[9 + p] = OneFace(a, Both(1, 1, [&](int, const Layout& l) { return At("SUB UP", SideX(p, l), l.h * 0.62f, kYellow, 45); }));
    o[15 + p] = OneFace(a, Both(12, 12, [&](int, const Layout& l) { return At("ITEM!", SideX(p, l), l.h * 0.62f, kCyan, 45); }));
    o[13 + p] = OneFace(a, Both(19, 19, [&](int k, const Layout& l) {
        return At("BONUS X" + std::to_string(k + 2), SideX(p, l), l.h * 0.57f, kCyan, 45);
    }));
}

void ManagerScenes(Atlas* a, std::map<int, DblkScene>* out) {
    auto& o = *out;
    // Hold: H0 the letterbox bars (shown, leaving; 4:3 from 2), H1 and H2 the players' tags
    // (appearing, shown, leaving; 4:3 from 3), H3 the skip prompt (inactive appearing, shown,
    // leaving, then active; 4:3 from 6).
    o[17] = OneFace(a, Both(2, 2, [&](int k, const Layout& l) { return Block(l.w / 2, k == 0 ? 40 : 20, l.w, k == 0 ? 80 : 40, kBlack, 20); }));
    for (int p = 0; p < 2; ++p)
        o[25 + p] = OneFace(a, Both(3, 3, [&](int k, const Layout& l) {
            return At(p == 0 ? "1P" : "2P", SideX(p, l), l.h - 40, k == 1 ? kWhite : kDim, k == 1 ? 60 : 15);
        }));
    o[35] = OneFace(a, Both(6, 6, [&](int k, const Layout& l) {
        Show s = At(k < 3 ? "PLEASE WAIT" : "PRESS START TO SKIP", l.w / 2, l.h - 40, k < 3 ? kDim : kWhite, 30);
        s.blink = k == 1 || k == 4;
        s.hidden = k == 2 || k == 5;
        return s;
    }));
    // Struggle: S0 the screen-edge hands (pairs of appearing and shown banks 0-15, 16 leaving;
    // 4:3 from 17), S1 the gauge (appearing, meter, escaped, leaving for a catch at 0-3, for a
    // push-down at 4-8; 4:3 from 9), S2 its frame (same banks), S3 the hint (0-1 caught, 3-4
    // pushed down; 4:3 from 6).
    o[39] = OneFace(a, Both(17, 17, [&](int k, const Layout& l) {
        return Block(20, l.h / 2, 40, l.h, k == 16 ? Rgba{90, 0, 0, 255} : Rgba{160, 20, 20, 255}, 20);
    }));
    const float gaugeW = 400;
    o[40] = OneFace(a, Both(9, 9, [&](int k, const Layout& l) {
        Show s = Block(l.w / 2, 90, gaugeW * (l.w / 1280.0f), 20, k == 2 || k == 6 ? kGreen : kYellow, k == 1 || k == 5 ? 100 : 15);
        s.gauge = k == 1 || k == 5;
        return s;
    }));
    o[41] = OneFace(a, Both(9, 9, [&](int, const Layout& l) { return Block(l.w / 2, 104, gaugeW * (l.w / 1280.0f) + 8, 4, kWhite, 15); }));
    o[42] = OneFace(a, Both(5, 6, [&](int k, const Layout& l) {
        static const char* kText[5] = {"SHAKE THE GUN!", "HURRY!", "", "PUSH BACK!", "HURRY!"};
        Show s = At(kText[k], l.w / 2, 130, k == 1 || k == 4 ? kRed : kWhite, 30, 3);
        s.blink = true;
        s.hidden = k == 2;
        return s;
    }));
    // The game manager's continue countdown: counting, the drop, what follows (4:3 from 3).
    o[18] = OneFace(a, Both(3, 3, [&](int k, const Layout& l) {
        static const char* kText[3] = {"CONTINUE?", "GAME OVER", "GAME OVER"};
        Show s = At(kText[k], l.w / 2, l.h * 0.55f, kCyan, k == 0 ? 90 : 60, 3);
        s.blink = k == 2;
        return s;
    }));
    // Lynch: 3-5 (appearing, shown, leaving; 4:3 from 10).
    o[38] = OneFace(a, [&] {
        std::vector<Show> banks(13, Hidden());
        for (int k = 0; k < 3; ++k) {
            banks[size_t(3 + k)] = At("LYNCH!", kWide.w / 2, kWide.h * 0.4f, kRed, k == 1 ? 60 : 20, 5);
            banks[size_t(10 + k)] = At("LYNCH!", kNarrow.w / 2, kNarrow.h * 0.4f, kRed, k == 1 ? 60 : 20, 4);
        }
        return banks;
    }());
}

}  // namespace

void DtPutFontChar(std::vector<uint8_t>* image, int width, int x, int y, char c) {
    const int col = (uint8_t(c) & 15) * kGlyph, row = ((uint8_t(c) >> 4) & 15) * kGlyph;
    for (int j = 0; j < kGlyph; ++j)
        for (int i = 0; i < kGlyph; ++i) {
            const uint8_t index = qxgPrintTex[(row + j) * kQxPrintFontSize + col + i];
            uint8_t* p = &(*image)[(size_t(y + j) * size_t(width) + size_t(x + i)) * 4];
            p[0] = p[1] = p[2] = index == 2 ? 255 : 0;
            p[3] = index ? 255 : 0;
        }
}

void DtHudContent(int bank, BankWriter* w) {
    if (bank != kDtHudBank) return;
    Atlas atlas;
    std::map<int, DblkScene> scenes;
    PlayerScenes(&atlas, 0, &scenes);
    PlayerScenes(&atlas, 1, &scenes);
    ManagerScenes(&atlas, &scenes);
    const DblkScene blank = OneFace(&atlas, {Hidden()});
    for (int e = 0; e < kScenes; ++e) {
        auto it = scenes.find(e);
        w->Add(0, "QCSA", WriteDblkScene(it != scenes.end() ? it->second : blank));
    }
    w->Add(0, "QCSC", atlas.Crops());             // 54
    w->Add(0, "QCSA", WriteDblkScene(blank));     // 55
    w->Add(0, "QCSA", WriteDblkScene(blank));     // 56
    w->Add(0, "QTEX", atlas.Texture());           // 57
    static_assert(kCropsEntry == 54 && kTextureEntry == 57, "the HUD's entries");
}
