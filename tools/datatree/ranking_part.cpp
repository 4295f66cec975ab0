// Bank 70 "ranking", after its effect set (entries 0 and 1): the rows' scenes (plate 2, name
// letters 3, place 4, score digits 5, total rank 7), the screen's heading (6), their crops (8)
// and texture (9). A row's sprites stand where the screen's row 0 is; the screen moves them
// down by rows and along by letters and digits. The 4:3 banks are the wide ones scaled by 0.6
// about the screen's centre, as the screen's own offsets are.
#include <algorithm>
#include <string>
#include <vector>

#include "game/screens/attract_screens.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/screen_kit.h"

namespace {

constexpr float kNarrow = 0.6f;
constexpr float kRowY = 196.0f;
constexpr float kPlaceX = 236.0f, kNameX = 500.0f, kDigitX = 1000.0f, kTotalX = 1092.0f;
constexpr SkColour kGold = {255, 214, 96, 255}, kIce = {170, 220, 255, 255}, kBone = {238, 232, 214, 255};
constexpr SkColour kDeep = {10, 20, 50, 255};

SkTextStyle Style(float scale, SkColour top, SkColour bottom, float outline = 2, float shadow = 2) {
    SkTextStyle s;
    s.scale = scale, s.top = top, s.bottom = bottom, s.outline = {0, 0, 12, 255}, s.outlineWidth = outline;
    s.shadow = shadow;
    return s;
}

SkPose Alpha(SkPose p, uint8_t a) {
    p.c.a = a;
    return p;
}

// Appearing: from a little larger and clear to in place over 10 frames.
std::vector<std::pair<int, SkPose>> PopIn(SkPose p) {
    SkPose from = Alpha(p, 0);
    from.sx *= 1.6f, from.sy *= 1.6f;
    return {{0, from}, {10, p}};
}
// Leaving: fading as it shrinks, its pattern kept.
std::vector<std::pair<int, SkPose>> FadeAway(SkPose p) {
    p.pattern = -1;
    SkPose to = Alpha(p, 0);
    to.sx *= 0.6f, to.sy *= 0.6f;
    return {{0, p}, {12, to}};
}

// A one-cast scene of `crops`: bank k shows pattern k (wide from `wide`, 4:3 from `narrow`, k <
// count), the exit banks fade whatever is shown.
DblkScene Patterns(SkAtlas* a, const std::vector<std::string>& texts, const SkTextStyle& st, float x, int wide,
                   int narrow, int exitWide, int exitNarrow, int banks) {
    std::vector<int> crops;
    float w = 0, h = 0;
    for (const std::string& t : texts) crops.push_back(a->Text(t, st, &w, &h));
    SkScene s;
    s.NarrowScale(kNarrow);
    const int cast = s.Cast(crops, w, h);
    for (size_t k = 0; k < texts.size(); ++k) {
        s.Bank(wide + int(k), 10, narrow + int(k));
        s.Keys(cast, PopIn(SkAt(x, kRowY, 1.0f, 255, int(k))));
    }
    s.Bank(exitWide, 12, exitNarrow);
    s.Keys(cast, FadeAway(SkAt(x, kRowY)));
    return s.Build(banks);
}

std::vector<std::string> Padded(const std::vector<std::string>& texts) {
    size_t width = 0;
    for (const std::string& t : texts) width = std::max(width, t.size());
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(SkCentred(t, width));
    return out;
}

}  // namespace

void DtRankingContent(int bank, BankWriter* w) {
    if (bank != kRankingBank) return;
    SkAtlas a(1024, 1024, "ranking.dds");
    // The plate: a dark glass band with a gold edge, sliding in from the right.
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        const int band = s.Cast({a.Strip({30, 50, 110, 215}, {6, 10, 30, 215})}, 4, 128);
        const int edge = s.Cast({a.Strip({255, 230, 150, 255}, {200, 120, 30, 255})}, 4, 128);
        SkPose b = SkAt(640, kRowY), e = SkAt(152, kRowY);
        b.sx = 1000.0f / 4, b.sy = 92.0f / 128;
        e.sx = 8.0f / 4, e.sy = 92.0f / 128;
        SkPose bIn = Alpha(b, 0), eIn = Alpha(e, 0);
        bIn.x += 700, eIn.x += 700;
        SkPose bOut = Alpha(b, 0), eOut = Alpha(e, 0);
        bOut.x -= 700, eOut.x -= 700;
        s.Bank(0, 16, 2);
        s.Keys(band, {{0, bIn}, {16, b}});
        s.Keys(edge, {{0, eIn}, {16, e}});
        s.Bank(1, 16, 3);
        s.Keys(band, {{0, b}, {16, bOut}});
        s.Keys(edge, {{0, e}, {16, eOut}});
        w->Add(0, "QCSA", WriteDblkScene(s.Build(4)));  // 2
    }
    // The name letters: A to Z and a full stop (banks 0-26, 4:3 28-54), leaving 27 / 55.
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(std::string(1, c));
    letters.push_back(".");
    w->Add(0, "QCSA", WriteDblkScene(Patterns(&a, letters, Style(6, kBone, kIce, 3, 3), kNameX, 0, 28, 27, 55, 56)));  // 3
    // The places: 1ST to 10TH (banks 0-9, 4:3 11-20), leaving 10 / 21.
    std::vector<std::string> places = {"1ST", "2ND", "3RD"};
    for (int p = 4; p <= 10; ++p) places.push_back(std::to_string(p) + "TH");
    w->Add(0, "QCSA", WriteDblkScene(Patterns(&a, Padded(places), Style(5, kGold, {230, 140, 40, 255}, 3, 3), kPlaceX, 0, 11,
                                                10, 21, 22)));  // 4
    // The digits 0-9 (banks 0-9, 4:3 21-30), the blank (10 / 31), leaving 20 / 41.
    {
        std::vector<int> crops;
        float dw = 0, dh = 0;
        for (char c = '0'; c <= '9'; ++c) crops.push_back(a.Text(std::string(1, c), Style(5.5f, kSkWhite, kIce, 3, 2), &dw, &dh));
        SkScene s;
        s.NarrowScale(kNarrow);
        const int cast = s.Cast(crops, dw, dh);
        for (int d = 0; d < 10; ++d) {
            s.Bank(d, 10, 21 + d);
            s.Keys(cast, PopIn(SkAt(kDigitX, kRowY, 1.0f, 255, d)));
        }
        s.Bank(10, 1, 31);
        SkPose blank = SkAt(kDigitX, kRowY);
        blank.hide = true;
        s.Key(cast, 0, blank);
        s.Bank(20, 12, 41);
        s.Keys(cast, FadeAway(SkAt(kDigitX, kRowY)));
        w->Add(0, "QCSA", WriteDblkScene(s.Build(42)));  // 5
    }
    // The heading: RANKING dropping in over a dark band, then glowing (banks 0, 1; 4:3 3, 4).
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        // A dark backdrop over the set's models: their glow and the floor show through faintly.
        const int backdrop = s.Cast({a.Strip({4, 10, 34, 215}, {0, 0, 6, 235})}, 4, 128);
        s.Fit(backdrop, kSkFitFill);
        const int band = s.Cast({a.Strip({0, 0, 0, 230}, {10, 20, 60, 0})}, 4, 128);
        s.Fit(band, kSkFitFill);
        float hw = 0, hh = 0, sw = 0, sh = 0;
        const int headCrop = a.Text("RANKING", Style(9, kSkWhite, kIce, 4, 5), &hw, &hh);
        const int subCrop = a.Text("THE BEST TEN SURVIVORS", Style(2.5f, kGold, kGold, 2, 0), &sw, &sh);
        const int head = s.Cast({headCrop}, hw, hh);
        const int sub = s.Cast({subCrop}, sw, sh);
        SkPose bp = SkAt(640, 70);
        bp.sx = kSkWideW / 4, bp.sy = 150.0f / 128;
        SkPose h = SkAt(640, 62), hUp = Alpha(h, 0);
        hUp.y -= 80;
        SkPose all = SkAt(640, 384);
        all.sx = kSkWideW / 4, all.sy = kSkWideH / 128;
        s.Bank(0, 30, 3);
        s.Keys(backdrop, {{0, Alpha(all, 0)}, {20, all}});
        s.Keys(band, {{0, Alpha(bp, 0)}, {20, bp}});
        s.Keys(head, {{0, hUp}, {24, h}});
        s.Keys(sub, {{0, Alpha(SkAt(640, 122), 0)}, {16, Alpha(SkAt(640, 122), 0)}, {30, SkAt(640, 122)}});
        s.Bank(1, 120, 4);
        s.Keys(backdrop, {{0, all}});
        s.Keys(band, {{0, bp}});
        s.Keys(head, {{0, h}, {60, SkTint(h, {200, 235, 255, 255})}, {120, h}});
        s.Keys(sub, {{0, SkAt(640, 122)}, {60, Alpha(SkAt(640, 122), 150)}, {120, SkAt(640, 122)}});
        w->Add(0, "QCSA", WriteDblkScene(s.Build(5)));  // 6
    }
    // The total ranks 0-7 as badges (banks 0-7, 4:3 9-16), leaving 8 / 17.
    {
        static const char* const kRanks[8] = {"S", "A", "B", "C", "D", "E", "F", "G"};
        int x, y;
        std::vector<int> crops;
        for (int r = 0; r < 8; ++r) {
            const int id = a.Place(72, 72, &x, &y);
            const SkColour ring = r == 0 ? kGold : r < 3 ? SkColour{200, 220, 240, 255} : SkColour{150, 110, 90, 255};
            a.Canvas().Ring(float(x + 36), float(y + 36), 0, 34, kDeep);
            a.Canvas().Ring(float(x + 36), float(y + 36), 28, 34, ring);
            const SkTextStyle st = Style(4.5f, kSkWhite, ring, 2, 0);
            a.Canvas().Text(float(x + 36) - SkCanvas::TextWidth(kRanks[r], st) / 2, float(y + 36) - SkCanvas::TextHeight(st) / 2,
                            kRanks[r], st);
            crops.push_back(id);
        }
        SkScene s;
        s.NarrowScale(kNarrow);
        const int cast = s.Cast(crops, 72, 72);
        for (int r = 0; r < 8; ++r) {
            s.Bank(r, 10, 9 + r);
            s.Keys(cast, PopIn(SkAt(kTotalX, kRowY, 1.0f, 255, r)));
        }
        s.Bank(8, 12, 17);
        s.Keys(cast, FadeAway(SkAt(kTotalX, kRowY)));
        w->Add(0, "QCSA", WriteDblkScene(s.Build(18)));  // 7
    }
    w->Add(0, "QCSC", a.Crops());    // 8
    w->Add(0, "QTEX", a.Texture());  // 9
    static_assert(kRankingCrops == 8 && kRankingTexture == 9 && kRankingBgScene == 6, "bank 70's entries");
}
