// Bank 68 "playerranking": the player ranking and the name entry. A backdrop and a heading over
// it; a panel for each player (entries 54 and 55) with the meters' labels, then the stage stamps'
// and the total rank's, then, for a player who took a row, a strip at the top holding his place,
// score and name; the meters (bank 71's, at their places); a stamp for each stage's stored rank
// (a dash for a stage not played); the total rank's letter counted up from the worst, its word
// stamped and a ring burst. The name entry's grid of thirty lettered keys (each scene's third
// cell its key's box, where shots hit), the countdown, the cursors and the name's characters.
// The 4:3 banks are the wide ones scaled by 0.6 about the screen's centre, as the screens' own
// offsets are; the cursors are drawn at the aim and lie about their own centre in both.
#include <string>
#include <vector>

#include "game/screens/ranking_screens.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/screen_kit.h"

namespace {

constexpr float kNarrow = 0.6f;
constexpr SkColour kGold = {255, 214, 96, 255}, kBone = {238, 232, 214, 255}, kIce = {170, 220, 255, 255};
constexpr SkColour kRed = {230, 40, 30, 255}, kBlue = {90, 160, 255, 255};
// The panels (bank 71's places) and the rows within them.
constexpr float kPanelX = 405.0f, kPanelW = 460.0f, kPanelTop = 150.0f, kPanelBottom = 700.0f, kPanelShift = 470.0f;
constexpr float kGaugeY = 280.0f, kChainY = 400.0f, kScoreY = 490.0f, kStampX = 596.0f;
constexpr float kBarX = 205.0f, kBarW = 290.0f, kCounterX = 236.0f, kCounterPitch = 100.0f, kDigitX = 540.0f;
constexpr float kStagesY = 300.0f, kStageX = 225.0f, kStagePitch = 72.0f;
constexpr float kTotalY = 520.0f, kTotalLetterX = 300.0f, kTotalWordX = 480.0f;
// The name entry's strip of player 0 (player 1's 628 further right), its place, score and name.
constexpr float kStripX = 360.0f, kStripY = 180.0f, kStripW = 440.0f, kStripH = 140.0f, kStripShift = 628.0f;
constexpr float kPlaceX = 215.0f, kEntryScoreX = 520.0f, kEntryScoreY = 150.0f, kNameX = 300.0f, kNameY = 215.0f;
// The grid: ten keys a row, three rows.
constexpr float kGridY = 420.0f, kGridPitch = 104.0f, kKey = 92.0f;
constexpr float kTimerX = 640.0f, kTimerY = 190.0f;
const char* const kGrades[kResultGrades] = {"S", "A", "B", "C", "D"};
const char* const kStageRanks[kResultRanks + 1] = {"S", "A", "B", "C", "D", "E", "-"};
const char* const kTotalLetters[kPlRankTotalRanks] = {"S+", "S", "A", "B", "C", "D", "E", "F"};
const char* const kTotalWords[kPlRankTotalRanks] = {"LEGEND", "MASTER",  "EXPERT", "VETERAN",
                                                    "SHOOTER", "ROOKIE", "NOVICE", "CIVILIAN"};
constexpr int kPlaceCount = 10;
const char* const kPlaces[kPlaceCount] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH", "10TH"};

// The grid key's lettering: A to Z, the extra character, back, space and end.
std::string KeyText(int c) {
    if (c < 26) return std::string(1, char('A' + c));
    const char* const more[4] = {"!", "DEL", "SPC", "END"};
    return more[c - 26];
}

SkScene Scene() {
    SkScene s;
    s.NarrowScale(kNarrow);
    return s;
}

SkPose Hidden(SkPose p) {
    p.hide = true;
    return p;
}

// Whatever stood, where it stood, faded out over `frames`.
SkKeys FadeOut(SkPose p, int frames) {
    p.pattern = -1;
    p.hold = true;
    return {{0, p}, {frames, SkAlpha(p, 0)}};
}

// Grade g's stamp or the like: bank first + 2k slams pattern k in, the next holds it (4:3 from
// `narrow`); bank `out` (4:3 `outNarrow`) fades whichever stood.
DblkScene Stamps(SkAtlas* a, const std::vector<std::string>& texts, const SkTextStyle& st, float x, float y, int narrow,
                 int out, int outNarrow, int banks, int delay = 0) {
    SkScene s = Scene();
    const SkCastSize c = SkTextCast(&s, a, SkPadded(texts), st);
    for (size_t k = 0; k < texts.size(); ++k) {
        const SkPose p = SkAt(x, y, 1.0f, 255, int(k));
        s.Bank(2 * int(k), 20 + delay, narrow + 2 * int(k));
        SkKeys keys = SkSlam(p, 12);
        for (auto& key : keys) key.first += delay;
        keys.insert(keys.begin(), {0, SkAlpha(keys.front().second, 0)});
        s.Keys(c.id, keys);
        s.Bank(2 * int(k) + 1, 60, narrow + 2 * int(k) + 1);
        s.Keys(c.id, {{0, p}, {30, SkTint(p, {255, 240, 200, 255})}, {60, p}});
    }
    s.Bank(out, 16, outNarrow);
    s.Keys(c.id, FadeOut(SkAt(x, y), 16));
    return s.Build(banks);
}

// ---- the player ranking ----

DblkScene Panel(SkAtlas* a, int player) {
    SkScene s = Scene();
    const float x = kPanelX + (player ? kPanelShift : 0.0f);
    const float sx = kStripX + (player ? kStripShift : 0.0f);
    const int band = s.Cast({a->Strip({24, 30, 60, 225}, {6, 8, 18, 235})}, 4, 128);
    const int edge = s.Cast({a->Block()}, 16, 16);
    const SkCastSize tag = SkTextCast(&s, a, {player ? "2P" : "1P"}, SkStyle(5, player ? SkColour{255, 120, 120, 255} : kIce, kBone, 3, 3));
    const char* labels[6] = {"ACCURACY", "HEADSHOT CHAINS", "FINAL SCORE", "STAGES", "TOTAL RANK", "NAME"};
    SkCastSize label[6];
    for (int i = 0; i < 6; ++i) label[i] = SkTextCast(&s, a, {labels[i]}, SkStyle(2.5f, kGold, kGold, 2, 0));
    const float labelY[5] = {kGaugeY - 34, kChainY - 44, kScoreY - 34, kStagesY - 44, kTotalY - 60};
    auto labelPose = [&](int i, float left) { return SkAt(left + 30 + label[i].w / 2, labelY[i]); };
    const float cy = (kPanelTop + kPanelBottom) / 2, left = x - kPanelW / 2;
    const SkPose b = SkSized(SkAt(x, cy), kPanelW, kPanelBottom - kPanelTop, 4, 128);
    const SkPose e = SkTint(SkSized(SkAt(x, kPanelTop + 3), kPanelW, 6, 16, 16), player ? kRed : kBlue);
    const SkPose t = SkAt(left + 40, kPanelTop + 34);
    const float from = player ? 800.0f : -800.0f;
    auto slid = [&](SkPose p) {
        p.x += from;
        p.c.a = 0;
        return p;
    };
    // 0 (4:3 12) in from the side, 1 (13) the meters' rows; 6 (18) the meters' labels go and the
    // stages' and total rank's come, 7 (19) standing.
    s.Bank(0, 30, 12);
    s.Keys(band, {{0, slid(b)}, {24, b}});
    s.Keys(edge, {{0, slid(e)}, {24, e}});
    s.Keys(tag.id, {{0, slid(t)}, {24, t}});
    for (int i = 0; i < 3; ++i) s.Keys(label[i].id, {{0, slid(labelPose(i, left))}, {24, labelPose(i, left)}});
    s.Bank(1, 60, 13);
    s.Keys(band, {{0, b}});
    s.Keys(edge, {{0, e}});
    s.Keys(tag.id, {{0, t}});
    for (int i = 0; i < 3; ++i) s.Keys(label[i].id, {{0, labelPose(i, left)}});
    s.Bank(6, 30, 18);
    s.Keys(band, {{0, b}});
    s.Keys(edge, {{0, e}});
    s.Keys(tag.id, {{0, t}});
    for (int i = 0; i < 3; ++i) s.Keys(label[i].id, {{0, labelPose(i, left)}, {14, SkAlpha(labelPose(i, left), 0)}});
    for (int i = 3; i < 5; ++i) s.Keys(label[i].id, SkFadeIn(labelPose(i, left), 14, 30));
    s.Bank(7, 60, 19);
    s.Keys(band, {{0, b}});
    s.Keys(edge, {{0, e}});
    s.Keys(tag.id, {{0, t}});
    for (int i = 3; i < 5; ++i) s.Keys(label[i].id, {{0, labelPose(i, left)}});
    // 9 (21) a player who took a row: the panel becomes the strip at the top, 10 (22) standing;
    // 11 (23) fading out from wherever it stood.
    const SkPose sb = SkSized(SkAt(sx, kStripY), kStripW, kStripH, 4, 128);
    const SkPose se = SkTint(SkSized(SkAt(sx, kStripY - kStripH / 2 + 3), kStripW, 6, 16, 16), player ? kRed : kBlue);
    const SkPose sn = SkAt(sx - kStripW / 2 + 30 + label[5].w / 2, kNameY);
    s.Bank(9, 30, 21);
    s.Keys(band, {{0, b}, {24, sb}});
    s.Keys(edge, {{0, e}, {24, se}});
    s.Keys(tag.id, {{0, t}, {12, SkAlpha(t, 0)}});
    s.Keys(label[5].id, SkFadeIn(sn, 20, 30));
    s.Bank(10, 60, 22);
    s.Keys(band, {{0, sb}});
    s.Keys(edge, {{0, se}});
    s.Keys(tag.id, {{0, Hidden(t)}});
    s.Keys(label[5].id, {{0, sn}});
    s.Bank(11, 24, 23);
    s.Keys(band, FadeOut(b, 24));
    s.Keys(edge, FadeOut(e, 24));
    s.Keys(tag.id, {{0, Hidden(t)}});
    for (const SkCastSize& l : label) s.Keys(l.id, {{0, Hidden(SkAt(0, 0))}});
    return s.Build(24);
}

// The meters: the gauge (frame n: n percent), the digits (a digit by frame, a blank, a dim 0
// before counting), the chain frame and counters, each with a bank that fades it.
std::vector<std::vector<uint8_t>> Meters(SkAtlas* a) {
    std::vector<std::vector<uint8_t>> out;
    {  // 40: the gauge, 0|2 counting, 1|3 going
        SkScene s = Scene();
        const int frame = s.Cast({a->Block()}, 16, 16);
        const int bar = s.Cast({a->Strip({120, 230, 255, 255}, {40, 120, 220, 255})}, 4, 128, false, true);
        std::vector<std::string> pc;
        for (int i = 0; i <= 100; ++i) pc.push_back(std::to_string(i) + "%");
        const SkCastSize text = SkTextCast(&s, a, SkPadded(pc), SkStyle(2.5f, kSkWhite, kIce, 2, 0));
        const SkPose f = SkTint(SkSized(SkAt(kBarX + kBarW / 2, kGaugeY), kBarW + 6, 22, 16, 16), {30, 40, 70, 255});
        s.Bank(0, 101, 2);
        s.Key(frame, 0, f);
        for (int i = 0; i <= 100; ++i) {
            s.Key(bar, i, SkSized(SkAt(kBarX, kGaugeY - 8), kBarW * float(i) / 100.0f, 16, 4, 128));
            s.Key(text.id, i, SkAt(kBarX + kBarW + 46, kGaugeY, 1.0f, 255, i));
        }
        s.Bank(1, 16, 3);
        s.Keys(frame, FadeOut(f, 16));
        s.Keys(bar, FadeOut(SkAt(kBarX, kGaugeY - 8), 16));
        s.Keys(text.id, FadeOut(SkAt(kBarX + kBarW + 46, kGaugeY), 16));
        out.push_back(WriteDblkScene(s.Build(4)));
    }
    {  // 41: the digits, 0|4 a dim 0, 1|5 digit by frame, 2|6 blank, 3|7 going
        SkScene s = Scene();
        std::vector<std::string> d;
        for (char c = '0'; c <= '9'; ++c) d.push_back(std::string(1, c));
        const SkCastSize c = SkTextCast(&s, a, d, SkStyle(4, kSkWhite, kIce, 2, 2));
        s.Bank(0, 1, 4);
        s.Key(c.id, 0, SkAt(kDigitX, kScoreY, 1.0f, 90, 0));
        s.Bank(1, 10, 5);
        for (int k = 0; k < 10; ++k) s.Key(c.id, k, SkAt(kDigitX, kScoreY, 1.0f, 255, k));
        s.Bank(2, 1, 6);
        s.Key(c.id, 0, Hidden(SkAt(kDigitX, kScoreY)));
        s.Bank(3, 16, 7);
        s.Keys(c.id, FadeOut(SkAt(kDigitX, kScoreY), 16));
        out.push_back(WriteDblkScene(s.Build(8)));
    }
    {  // 49: a chain counter, frame n shows n, 0|2; 1|3 going
        SkScene s = Scene();
        std::vector<std::string> n;
        for (int i = 0; i < 100; ++i) n.push_back(std::to_string(i));
        const SkCastSize c = SkTextCast(&s, a, SkPadded(n), SkStyle(2.5f, kSkWhite, kIce, 2, 0));
        s.Bank(0, 100, 2);
        for (int i = 0; i < 100; ++i) s.Key(c.id, i, SkAt(kCounterX, kChainY + 12, 1.0f, 255, i));
        s.Bank(1, 16, 3);
        s.Keys(c.id, FadeOut(SkAt(kCounterX, kChainY + 12), 16));
        out.push_back(WriteDblkScene(s.Build(4)));
    }
    {  // 50: the chain frame, 0|3 coming, 1|4 standing, 2|5 going
        SkScene s = Scene();
        int boxes[4], steps[4];
        const char* step[4] = {"X1", "X2", "X3", "X4+"};
        SkPose box[4], lab[4];
        for (int i = 0; i < 4; ++i) {
            boxes[i] = s.Cast({a->Strip({40, 50, 90, 230}, {20, 24, 44, 230})}, 4, 128);
            float w = 0, h = 0;
            const int crop = a->Text(step[i], SkStyle(2, kGold, kGold, 1, 0), &w, &h);
            steps[i] = s.Cast({crop}, w, h);
            const float bx = kCounterX + kCounterPitch * float(i);
            box[i] = SkSized(SkAt(bx, kChainY), 84, 52, 4, 128);
            lab[i] = SkAt(bx, kChainY - 14);
        }
        s.Bank(0, 16, 3);
        for (int i = 0; i < 4; ++i) {
            s.Keys(boxes[i], SkFadeIn(box[i], 2 * i, 8 + 2 * i));
            s.Keys(steps[i], SkFadeIn(lab[i], 2 * i, 8 + 2 * i));
        }
        s.Bank(1, 60, 4);
        for (int i = 0; i < 4; ++i) s.Keys(boxes[i], {{0, box[i]}}), s.Keys(steps[i], {{0, lab[i]}});
        s.Bank(2, 16, 5);
        for (int i = 0; i < 4; ++i) s.Keys(boxes[i], FadeOut(box[i], 16)), s.Keys(steps[i], FadeOut(lab[i], 16));
        out.push_back(WriteDblkScene(s.Build(6)));
    }
    return out;
}

// 51-53: the total rank t: B its word stamped (2t|17+2t, then the next), A its letter counted up
// from the worst, a step each 10 frames (the screen ticks with each), C a ring burst; 16|33 going.
DblkScene TotalRank(SkAtlas* a, int which) {
    SkScene s = Scene();
    if (which == 0) {
        const std::vector<std::string> w(kTotalWords, kTotalWords + kPlRankTotalRanks);
        return Stamps(a, w, SkStyle(4, {255, 250, 220, 255}, {240, 160, 40, 255}, 3, 3), kTotalWordX, kTotalY, 17, 16, 33,
                      34);
    }
    if (which == 1) {
        const SkCastSize c = SkTextCast(&s, a, std::vector<std::string>(kTotalLetters, kTotalLetters + kPlRankTotalRanks),
                                        SkStyle(8, kSkWhite, {255, 120, 60, 255}, 4, 4));
        for (int t = 0; t < kPlRankTotalRanks; ++t) {
            const int steps = kPlRankTotalRanks - t;
            s.Bank(2 * t, steps * 10 + 10, 17 + 2 * t);
            for (int k = 0; k < steps; ++k)
                s.Key(c.id, k * 10, SkAt(kTotalLetterX, kTotalY, 0.8f, 255, kPlRankTotalRanks - 1 - k));
            s.Key(c.id, steps * 10, SkAt(kTotalLetterX, kTotalY, 1.2f, 255, t));
            s.Key(c.id, steps * 10 + 6, SkAt(kTotalLetterX, kTotalY, 1.0f, 255, t));
            s.Bank(2 * t + 1, 60, 18 + 2 * t);
            const SkPose p = SkAt(kTotalLetterX, kTotalY, 1.0f, 255, t);
            s.Keys(c.id, {{0, p}, {30, SkTint(SkAt(kTotalLetterX, kTotalY, 1.08f, 255, t), {255, 240, 160, 255})}, {60, p}});
        }
        s.Bank(16, 16, 33);
        s.Keys(c.id, FadeOut(SkAt(kTotalLetterX, kTotalY), 16));
        return s.Build(34);
    }
    const int ring = s.Cast({a->Block()}, 16, 16, true);
    for (int t = 0; t < kPlRankTotalRanks; ++t) {
        const SkPose p = SkTint(SkSized(SkAt(kTotalLetterX, kTotalY), 150, 150, 16, 16), {255, 200, 90, 255});
        SkPose big = SkAlpha(SkSized(p, 330, 330, 16, 16), 0);
        s.Bank(2 * t, 24, 17 + 2 * t);
        s.Keys(ring, {{0, SkAlpha(SkSized(p, 60, 60, 16, 16), 200)}, {24, big}});
        s.Bank(2 * t + 1, 60, 18 + 2 * t);
        s.Keys(ring, {{0, Hidden(p)}});
    }
    s.Bank(16, 1, 33);
    s.Keys(ring, {{0, Hidden(SkAt(0, 0))}});
    return s.Build(34);
}

// ---- the name entry ----

// 10-39: grid key c (by g_iNameEntry_SprData): its box (cell 0), lettering (1) and frame (2,
// its corners where it is hit, standing from the appear bank's first frame): 0|5 appear, 1|6
// idle, 2|7 aimed at, 3|8 hit, 4|9 going.
DblkScene GridKey(SkAtlas* a, int c) {
    SkScene s = Scene();
    const int slot = c;  // codes in grid order: A-Z, then !, DEL, SPC, END
    const float x = kSkWideW / 2 + (float(slot % 10) - 4.5f) * kGridPitch, y = kGridY + float(slot / 10) * kGridPitch;
    const int box = s.Cast({a->Strip({44, 52, 92, 235}, {14, 16, 34, 240})}, 4, 128);
    const std::string text = KeyText(c);
    const SkCastSize t = SkTextCast(&s, a, {text}, SkStyle(text.size() > 1 ? 2.5f : 5.0f, kSkWhite, kIce, 3, 2));
    const int frame = s.Cast({a->Block()}, 16, 16);
    const SkPose b = SkSized(SkAt(x, y), kKey, kKey, 4, 128);
    const SkPose l = SkAt(x, y);
    const SkPose f = SkAlpha(SkTint(SkSized(SkAt(x, y), kKey + 6, kKey + 6, 16, 16), {120, 150, 220, 255}), 110);
    const int delay = (slot % 10) + 2 * (slot / 10);
    s.Bank(0, 20 + delay, 5);
    s.Keys(box, SkFadeIn(b, delay, delay + 16));
    s.Keys(t.id, SkFadeIn(l, delay, delay + 16));
    s.Keys(frame, {{0, SkAlpha(f, 0)}, {delay, SkAlpha(f, 0)}, {delay + 16, f}});
    s.Bank(1, 60, 6);
    s.Keys(box, {{0, b}, {30, SkTint(b, {215, 225, 255, 255})}, {60, b}});
    s.Keys(t.id, {{0, l}});
    s.Keys(frame, {{0, f}});
    s.Bank(2, 12, 7);
    const SkPose hot = SkTint(SkSized(b, kKey * 1.08f, kKey * 1.08f, 4, 128), {255, 230, 150, 255});
    s.Keys(box, {{0, hot}});
    s.Keys(t.id, {{0, SkAt(x, y, 1.15f)}, {6, SkAt(x, y, 1.25f)}, {12, SkAt(x, y, 1.15f)}});
    s.Keys(frame, {{0, SkAlpha(SkTint(f, kGold), 255)}, {6, SkAlpha(SkTint(f, kGold), 160)}, {12, SkAlpha(SkTint(f, kGold), 255)}});
    s.Bank(3, 30, 8);
    s.Keys(box, {{0, SkTint(b, {255, 255, 255, 255})}, {4, SkTint(b, {255, 120, 60, 255})}, {30, b}});
    s.Keys(t.id, {{0, SkAt(x, y, 1.6f)}, {8, SkAt(x, y, 1.0f)}});
    s.Keys(frame, {{0, SkAlpha(SkTint(f, kSkWhite), 255)}, {30, f}});
    s.Bank(4, 20, 9);
    s.Keys(box, {{0, b}, {20, SkAlpha(b, 0)}});
    s.Keys(t.id, {{0, l}, {20, SkAlpha(l, 0)}});
    s.Keys(frame, {{0, f}, {20, SkAlpha(f, 0)}});
    return s.Build(10);
}

// 2, 3: a player's cursor about its own centre (drawn at the aim): 0|2 idle, 1|3 the shot's ring.
DblkScene Cursor(SkAtlas* a, int player) {
    SkScene s;
    const SkColour tint = player ? SkColour{255, 90, 80, 255} : SkColour{90, 200, 255, 255};
    const int ring = s.Cast({a->Block()}, 16, 16, true);
    const int dot = s.Cast({a->Block()}, 16, 16);
    const int h = s.Cast({a->Block()}, 16, 16);
    const int v = s.Cast({a->Block()}, 16, 16);
    for (int narrow = 0; narrow < 2; ++narrow) {
        const float k = narrow ? kNarrow : 1.0f;
        auto sz = [&](float w, float hh) { return SkTint(SkSized(SkAt(0, 0), w * k, hh * k, 16, 16), tint); };
        s.Bank(narrow ? 2 : 0, 40);
        s.Keys(ring, {{0, SkAlpha(sz(64, 64), 70)}, {20, SkAlpha(sz(72, 72), 40)}, {40, SkAlpha(sz(64, 64), 70)}});
        s.Keys(dot, {{0, SkTint(sz(8, 8), kSkWhite)}});
        s.Keys(h, {{0, sz(56, 4)}});
        s.Keys(v, {{0, sz(4, 56)}});
        s.Bank(narrow ? 3 : 1, 30);
        s.Keys(ring, {{0, SkAlpha(SkTint(sz(30, 30), kSkWhite), 255)}, {25, SkAlpha(sz(120, 120), 0)}, {30, SkAlpha(sz(64, 64), 70)}});
        s.Keys(dot, {{0, SkTint(sz(14, 14), kSkWhite)}, {10, SkTint(sz(8, 8), kSkWhite)}});
        s.Keys(h, {{0, sz(70, 5)}, {10, sz(56, 4)}});
        s.Keys(v, {{0, sz(5, 70)}, {10, sz(4, 56)}});
    }
    return s.Build(4);
}

// The name entry's characters and rows (player 0's places; the screen moves player 1's).
std::vector<std::vector<uint8_t>> NameEntry(SkAtlas* a) {
    std::vector<std::vector<uint8_t>> out(8);
    {  // 0: a name character: bank c (4:3 30 + c) brings c in; 27|57 erases, empty from frame 100;
       // 28|58 registered; 29|59 going
        SkScene s = Scene();
        std::vector<std::string> letters;
        for (int c = 0; c < 27; ++c) letters.push_back(KeyText(c));
        const SkCastSize c = SkTextCast(&s, a, letters, SkStyle(5, kSkWhite, kGold, 3, 3));
        const SkPose p = SkAt(kNameX, kNameY);
        for (int k = 0; k < 27; ++k) {
            s.Bank(k, 10, 30 + k);
            s.Keys(c.id, {{0, SkAt(kNameX, kNameY, 1.6f, 0, k)}, {6, SkAt(kNameX, kNameY, 0.9f, 255, k)}, {10, SkAt(kNameX, kNameY, 1.0f, 255, k)}});
        }
        SkPose e = p;
        e.pattern = -1;
        s.Bank(27, 101, 57);
        s.Keys(c.id, {{0, e}, {12, SkAlpha(SkAt(kNameX, kNameY, 0.3f, 255, -1), 0)}, {100, Hidden(e)}});
        s.Bank(28, 60, 58);
        s.Keys(c.id, {{0, SkTint(e, {255, 255, 160, 255})}, {30, SkTint(SkAt(kNameX, kNameY, 1.1f, 255, -1), kGold)}, {60, SkTint(e, {255, 255, 160, 255})}});
        s.Bank(29, 20, 59);
        s.Keys(c.id, FadeOut(p, 20));
        out[0] = WriteDblkScene(s.Build(60));
    }
    {  // 1: the marker under the place to fill, blinking
        SkScene s = Scene();
        const int bar = s.Cast({a->Block()}, 16, 16);
        const SkPose p = SkTint(SkSized(SkAt(kNameX, kNameY + 36), 56, 6, 16, 16), kGold);
        s.Bank(0, 30, 2);
        s.Keys(bar, {{0, p}, {15, SkAlpha(p, 60)}, {30, p}});
        out[1] = WriteDblkScene(s.Build(3));
    }
    out[2] = WriteDblkScene(Cursor(a, 0));
    out[3] = WriteDblkScene(Cursor(a, 1));
    {  // 4: the place: 2r|21+2r brings it in, 2r+1|22+2r holds it; 20|41 going
        const std::vector<std::string> places(kPlaces, kPlaces + kPlaceCount);
        SkScene s = Scene();
        const SkCastSize c = SkTextCast(&s, a, SkPadded(places), SkStyle(4.5f, kGold, {255, 150, 40, 255}, 3, 3));
        for (int r = 0; r < kPlaceCount; ++r) {
            const SkPose p = SkAt(kPlaceX, kEntryScoreY, 1.0f, 255, r);
            s.Bank(2 * r, 20, 21 + 2 * r);
            s.Keys(c.id, SkSlam(p, 12));
            s.Bank(2 * r + 1, 60, 22 + 2 * r);
            s.Keys(c.id, {{0, p}, {30, SkTint(p, {255, 255, 200, 255})}, {60, p}});
        }
        s.Bank(20, 20, 41);
        s.Keys(c.id, FadeOut(SkAt(kPlaceX, kEntryScoreY), 20));
        out[4] = WriteDblkScene(s.Build(42));
    }
    {  // 5: the score's digits: 1|5 digit by frame, 2|6 blank, 3|7 going
        SkScene s = Scene();
        std::vector<std::string> d;
        for (char c = '0'; c <= '9'; ++c) d.push_back(std::string(1, c));
        const SkCastSize c = SkTextCast(&s, a, d, SkStyle(3.5f, kSkWhite, kIce, 2, 2));
        s.Bank(1, 10, 5);
        for (int k = 0; k < 10; ++k) s.Key(c.id, k, SkAt(kEntryScoreX, kEntryScoreY, 1.0f, 255, k));
        s.Bank(2, 1, 6);
        s.Key(c.id, 0, Hidden(SkAt(kEntryScoreX, kEntryScoreY)));
        s.Bank(3, 20, 7);
        s.Keys(c.id, FadeOut(SkAt(kEntryScoreX, kEntryScoreY), 20));
        out[5] = WriteDblkScene(s.Build(8));
    }
    {  // 6: the countdown: 0|4 its label comes, 1|5 frame 2000 + 100 s shows 30 - s seconds; 3|7 going
        SkScene s = Scene();
        const SkCastSize label = SkTextCast(&s, a, {"TIME"}, SkStyle(3, kGold, kGold, 2, 0));
        std::vector<std::string> n;
        for (int i = 0; i <= 30; ++i) n.push_back(std::to_string(i));
        const SkCastSize c = SkTextCast(&s, a, SkPadded(n), SkStyle(6, kSkWhite, {255, 120, 80, 255}, 3, 3));
        const SkPose l = SkAt(kTimerX, kTimerY - 62), d = SkAt(kTimerX, kTimerY, 1.0f, 255, 30);
        s.Bank(0, 40, 4);
        s.Keys(label.id, SkFadeIn(l, 0, 20));
        s.Keys(c.id, SkFadeIn(d, 10, 36));
        s.Bank(1, 5001, 5);
        s.Keys(label.id, {{0, l}});
        s.Key(c.id, 0, d);
        for (int i = 0; i <= 30; ++i) {
            // The last seconds grow red.
            SkPose k = SkAt(kTimerX, kTimerY, 1.0f, 255, 30 - i);
            if (30 - i < 10) k = SkTint(k, {255, 110, 90, 255});
            s.Key(c.id, 2000 + 100 * i, k);
        }
        s.Bank(3, 20, 7);
        s.Keys(label.id, FadeOut(l, 20));
        s.Keys(c.id, FadeOut(d, 20));
        out[6] = WriteDblkScene(s.Build(8));
    }
    {  // 7: the grid's backdrop and heading: 0|3 coming, 1|4 standing, 2|5 going
        SkScene s = Scene();
        const int back = s.Cast({a->Strip({10, 12, 30, 200}, {2, 2, 8, 220})}, 4, 128);
        const SkCastSize head = SkTextCast(&s, a, {"SHOOT YOUR NAME"}, SkStyle(4, kSkWhite, kGold, 3, 3));
        const SkPose b = SkSized(SkAt(kSkWideW / 2, kGridY + kGridPitch - 20), 1110, 4 * kGridPitch, 4, 128);
        const SkPose h = SkAt(kSkWideW / 2, kGridY - 90);
        s.Bank(0, 24, 3);
        s.Keys(back, SkFadeIn(b, 0, 20));
        s.Keys(head.id, SkFadeIn(h, 4, 24));
        s.Bank(1, 80, 4);
        s.Keys(back, {{0, b}});
        s.Keys(head.id, {{0, h}, {40, SkTint(h, {255, 230, 170, 255})}, {80, h}});
        s.Bank(2, 20, 5);
        s.Keys(back, FadeOut(b, 20));
        s.Keys(head.id, FadeOut(h, 20));
        out[7] = WriteDblkScene(s.Build(6));
    }
    return out;
}

// 9: the backdrop (0|3 coming, 1|4 standing); 48: the heading over it (0|3, 1|4 looping, 2|5
// going when the name entry comes).
DblkScene Backdrop(SkAtlas* a) {
    SkScene s = Scene();
    const int back = s.Cast({a->Strip({8, 6, 22, 235}, {0, 0, 0, 245})}, 4, 128);
    s.Fit(back, kSkFitFill);
    const int band = s.Cast({a->Strip({70, 20, 20, 0}, {70, 20, 20, 120})}, 4, 128);
    s.Fit(band, kSkFitFill);
    const SkPose all = SkSized(SkAt(kSkWideW / 2, kSkWideH / 2), kSkWideW, kSkWideH, 4, 128);
    const SkPose low = SkSized(SkAt(kSkWideW / 2, kSkWideH - 120), kSkWideW, 240, 4, 128);
    s.Bank(0, 30, 3);
    s.Keys(back, {{0, SkAlpha(all, 0)}, {20, all}});
    s.Keys(band, SkFadeIn(low, 10, 30));
    s.Bank(1, 120, 4);
    s.Keys(back, {{0, all}});
    s.Keys(band, {{0, low}, {60, SkAlpha(low, 170)}, {120, low}});
    return s.Build(5);
}

DblkScene Heading(SkAtlas* a) {
    SkScene s = Scene();
    const SkCastSize head = SkTextCast(&s, a, {"FINAL RESULT"}, SkStyle(7, kSkWhite, kGold, 4, 4));
    const SkPose h = SkAt(kSkWideW / 2, 76);
    SkPose up = SkAlpha(h, 0);
    up.y -= 60;
    s.Bank(0, 24, 3);
    s.Keys(head.id, {{0, up}, {24, h}});
    s.Bank(1, 120, 4);
    s.Keys(head.id, {{0, h}, {60, SkTint(h, {255, 230, 170, 255})}, {120, h}});
    s.Bank(2, 20, 5);
    s.Keys(head.id, {{0, h}, {20, SkAlpha(up, 0)}});
    return s.Build(6);
}

}  // namespace

void DtPlRankingContent(int bank, BankWriter* w) {
    if (bank != kPlRankBank) return;
    SkAtlas a(2048, 1024, "playerranking.dds");
    std::vector<std::vector<uint8_t>> scenes(kPrCrops);
    const std::vector<std::vector<uint8_t>> entry = NameEntry(&a);
    for (int i = 0; i < 8; ++i) scenes[size_t(i)] = entry[size_t(i)];
    const std::vector<std::string> grades(kGrades, kGrades + kResultGrades);
    scenes[kPrStampScene] = WriteDblkScene(
        Stamps(&a, grades, SkStyle(6, {255, 240, 160, 255}, {230, 90, 20, 255}, 3, 3), kStampX, kGaugeY, 13, 12, 25, 26));
    scenes[kPrBgScene] = WriteDblkScene(Backdrop(&a));
    // The grid's scenes by code (the screen's g_iNameEntry_SprData).
    const int special[4] = {39, 36, 38, 37};
    for (int c = 0; c < kNameGridChars; ++c)
        scenes[size_t(c < 26 ? kNeGridScene + c : special[c - 26])] = WriteDblkScene(GridKey(&a, c));
    const std::vector<std::vector<uint8_t>> meters = Meters(&a);
    scenes[kPrGaugeScene] = meters[0];
    scenes[kPrDigitScene] = meters[1];
    scenes[kPrChainCounterScene] = meters[2];
    scenes[kPrChainFrameScene] = meters[3];
    const std::vector<std::string> stages(kStageRanks, kStageRanks + kResultRanks + 1);
    for (int i = 0; i < kResultStages; ++i)
        scenes[size_t(kPrStageStampScene + i)] = WriteDblkScene(Stamps(&a, stages, SkStyle(4, kSkWhite, kIce, 3, 2),
                                                                       kStageX + kStagePitch * float(i), kStagesY, 15, 14,
                                                                       29, 30, 10 * i));
    scenes[kPrOverlayScene] = WriteDblkScene(Heading(&a));
    scenes[kPrRankBScene] = WriteDblkScene(TotalRank(&a, 0));
    scenes[kPrRankAScene] = WriteDblkScene(TotalRank(&a, 1));
    scenes[kPrRankCScene] = WriteDblkScene(TotalRank(&a, 2));
    scenes[kPrPanelScene] = WriteDblkScene(Panel(&a, 0));
    scenes[kPrPanelScene + 1] = WriteDblkScene(Panel(&a, 1));
    for (const auto& sc : scenes) w->Add(0, "QCSA", sc);  // 0-55
    w->Add(0, "QCSC", a.Crops());    // 56
    w->Add(0, "QTEX", a.Texture());  // 57
    static_assert(kPrCrops == 56 && kPrTexture == 57, "bank 68's entries");
}
