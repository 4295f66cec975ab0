// Bank 71 "result": the stage result screen's sprites. A dark backdrop with the heading; a panel
// for each player (entries 10 and 11) with its labels; the accuracy gauge counting to its
// percentage by frame, the headshot chains' frame and counters, the score's digits (the screen
// sets their frames), the grade stamps S to D, the result rank counted up to its letter and
// stamped with its word, the bonus lives and the featured rank's comment. Player 1's sprites
// other than his panel are player 0's, moved by the screen. The 4:3 banks are the wide ones
// scaled by 0.6 about the screen's centre, as the screen's own offsets are.
#include <algorithm>
#include <string>
#include <vector>

#include "game/screens/result_screens.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/screen_kit.h"

namespace {

constexpr float kNarrow = 0.6f;
constexpr float kPanelX = 405.0f, kPanelW = 460.0f, kPanelTop = 150.0f, kPanelBottom = 700.0f;
constexpr float kGaugeY = 280.0f, kChainY = 400.0f, kScoreY = 490.0f, kRankY = 590.0f, kBonusY = 660.0f;
constexpr float kStampX = 596.0f;
constexpr float kBarX = 205.0f, kBarW = 290.0f;
constexpr float kCounterX = 236.0f, kCounterPitch = 100.0f;  // the screen moves counter i by i pitches
constexpr float kDigitX = 540.0f;
constexpr float kRankLetterX = 300.0f, kRankWordX = 470.0f;
constexpr SkColour kGold = {255, 214, 96, 255}, kBone = {238, 232, 214, 255}, kIce = {170, 220, 255, 255};
constexpr SkColour kRed = {230, 40, 30, 255};
const char* const kRankLetters[kResultRanks] = {"S", "A", "B", "C", "D", "E"};
const char* const kRankWords[kResultRanks] = {"EXCELLENT", "GREAT", "GOOD", "FAIR", "POOR", "BAD"};
const char* const kGrades[kResultGrades] = {"S", "A", "B", "C", "D"};
const char* const kComments[kResultRanks] = {"A FLAWLESS RUN!", "SHARP SHOOTING!", "WELL DONE.",
                                             "YOU MADE IT.", "A CLOSE CALL...", "BARELY ALIVE..."};

// One scene of `texts` as patterns: bank `first + 2k` brings pattern k in with `in`, the bank
// after it holds it (4:3 from `narrow`).
DblkScene Pairs(SkAtlas* a, const std::vector<std::string>& texts, const SkTextStyle& st, float x, float y, int narrow,
                int banks, bool slam) {
    SkScene s;
    s.NarrowScale(kNarrow);
    const SkCastSize c = SkTextCast(&s, a, SkPadded(texts), st);
    for (size_t k = 0; k < texts.size(); ++k) {
        const SkPose p = SkAt(x, y, 1.0f, 255, int(k));
        s.Bank(2 * int(k), 20, narrow + 2 * int(k));
        s.Keys(c.id, slam ? SkSlam(p, 12) : SkFadeIn(p, 0, 12));
        s.Bank(2 * int(k) + 1, 60, narrow + 2 * int(k) + 1);
        s.Keys(c.id, {{0, p}, {30, SkTint(p, {255, 240, 200, 255})}, {60, p}});
    }
    return s.Build(banks);
}

DblkScene Panel(SkAtlas* a, int player) {
    SkScene s;
    s.NarrowScale(kNarrow);
    const float x = kPanelX + (player ? kResultPlayerShift[1] : 0.0f);
    const int band = s.Cast({a->Strip({24, 30, 60, 225}, {6, 8, 18, 235})}, 4, 128);
    const int edge = s.Cast({a->Block()}, 16, 16);
    const SkCastSize tag = SkTextCast(&s, a, {player ? "2P" : "1P"}, SkStyle(5, player ? SkColour{255, 120, 120, 255} : kIce, kBone, 3, 3));
    const char* labels[5] = {"ACCURACY", "HEADSHOT CHAINS", "SCORE", "RANK", "BONUS"};
    // The rank's label stands higher: its letter comes in larger than the row's other sprites.
    const float labelY[5] = {kGaugeY - 34, kChainY - 44, kScoreY - 34, kRankY - 58, kBonusY - 30};
    SkCastSize label[5];
    for (int i = 0; i < 5; ++i) label[i] = SkTextCast(&s, a, {labels[i]}, SkStyle(2.5f, kGold, kGold, 2, 0));
    const float cx = (kPanelTop + kPanelBottom) / 2;
    SkPose b = SkSized(SkAt(x, cx), kPanelW, kPanelBottom - kPanelTop, 4, 128);
    SkPose e = SkTint(SkSized(SkAt(x, kPanelTop + 3), kPanelW, 6, 16, 16), player ? kRed : SkColour{90, 160, 255, 255});
    const SkPose t = SkAt(x - kPanelW / 2 + 40, kPanelTop + 34);
    auto labelPose = [&](int i) { return SkAt(x - kPanelW / 2 + 30 + label[i].w / 2, labelY[i]); };
    // 0 (4:3 7): sliding in from the side; 6 (13): standing; 5 (12): the rank's row lit while it
    // counts; 1 (8): dimmed once the result is in.
    const float from = player ? 800.0f : -800.0f;
    auto slid = [&](SkPose p) {
        p.x += from;
        p.c.a = 0;
        return p;
    };
    s.Bank(0, 30, 7);
    s.Keys(band, {{0, slid(b)}, {24, b}});
    s.Keys(edge, {{0, slid(e)}, {24, e}});
    s.Keys(tag.id, {{0, slid(t)}, {24, t}});
    for (int i = 0; i < 5; ++i) s.Keys(label[i].id, {{0, slid(labelPose(i))}, {24, labelPose(i)}});
    for (int bank : {6, 5, 1}) {
        s.Bank(bank, 60, bank + 7);
        s.Keys(band, {{0, bank == 1 ? SkTint(b, {190, 190, 200, 255}) : b}});
        s.Keys(edge, {{0, e}});
        s.Keys(tag.id, {{0, t}});
        for (int i = 0; i < 5; ++i) {
            SkPose l = labelPose(i);
            if (bank == 5 && i == 3) s.Keys(label[i].id, {{0, l}, {30, SkTint(l, {255, 255, 200, 255})}, {60, l}});
            else s.Keys(label[i].id, {{0, l}});
        }
    }
    return s.Build(14);
}

}  // namespace

void DtResultContent(int bank, BankWriter* w) {
    if (bank != kResultBank) return;
    SkAtlas a(1024, 1024, "result.dds");
    std::vector<std::vector<uint8_t>> scenes(12);
    // 0: the bonus, 2 lives, 1 life or none (wide 0-5, 4:3 6-11).
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        const SkCastSize c = SkTextCast(&s, &a, SkPadded({"+2 LIVES!", "+1 LIFE!", "NO BONUS"}), SkStyle(3.5f, kGold, {255, 160, 40, 255}));
        for (int k = 0; k < 3; ++k) {
            SkPose p = SkAt(kPanelX + 60, kBonusY, 1.0f, 255, k);
            if (k == 2) p = SkTint(p, {170, 170, 180, 255});
            s.Bank(2 * k, 20, 6 + 2 * k);
            s.Keys(c.id, SkSlam(p, 10));
            s.Bank(2 * k + 1, 40, 7 + 2 * k);
            s.Keys(c.id, {{0, p}, {20, SkAlpha(p, k == 2 ? 255 : 120)}, {40, p}});
        }
        scenes[0] = WriteDblkScene(s.Build(12));
    }
    // 1: a chain counter: frame n shows n (0-99).
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        std::vector<std::string> n;
        for (int i = 0; i < 100; ++i) n.push_back(std::to_string(i));
        const SkCastSize c = SkTextCast(&s, &a, SkPadded(n), SkStyle(2.5f, kSkWhite, kIce, 2, 0));
        s.Bank(0, 100, 1);
        for (int i = 0; i < 100; ++i) s.Key(c.id, i, SkAt(kCounterX, kChainY + 12, 1.0f, 255, i));
        scenes[1] = WriteDblkScene(s.Build(2));
    }
    // 2: the chain frame: four boxes with their steps.
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        int boxes[4], steps[4];
        const char* step[4] = {"X1", "X2", "X3", "X4+"};
        float sw[4] = {}, sh[4] = {};
        for (int i = 0; i < 4; ++i) {
            boxes[i] = s.Cast({a.Strip({40, 50, 90, 230}, {20, 24, 44, 230})}, 4, 128);
            const int crop = a.Text(step[i], SkStyle(2, kGold, kGold, 1, 0), &sw[i], &sh[i]);
            steps[i] = s.Cast({crop}, sw[i], sh[i]);
        }
        for (int held : {0, 1}) {
            s.Bank(held, held ? 60 : 16, held + 2);
            for (int i = 0; i < 4; ++i) {
                const float bx = kCounterX + kCounterPitch * float(i);
                const SkPose box = SkSized(SkAt(bx, kChainY), 84, 52, 4, 128);
                const SkPose lab = SkAt(bx, kChainY - 14);
                s.Keys(boxes[i], held ? std::vector<std::pair<int, SkPose>>{{0, box}} : SkFadeIn(box, 2 * i, 8 + 2 * i));
                s.Keys(steps[i], held ? std::vector<std::pair<int, SkPose>>{{0, lab}} : SkFadeIn(lab, 2 * i, 8 + 2 * i));
            }
        }
        scenes[2] = WriteDblkScene(s.Build(4));
    }
    // 3: the grade stamps S to D (wide 0-9, 4:3 12-21), slammed at the accuracy row.
    {
        std::vector<std::string> g(kGrades, kGrades + kResultGrades);
        scenes[3] = WriteDblkScene(Pairs(&a, g, SkStyle(6, {255, 240, 160, 255}, {230, 90, 20, 255}, 3, 3), kStampX, kGaugeY, 12, 24, true));
    }
    // 4: the backdrop and heading (wide 0 then 1, 4:3 2 then 3).
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        const int back = s.Cast({a.Strip({4, 4, 16, 220}, {0, 0, 0, 235})}, 4, 128);
        s.Fit(back, kSkFitFill);
        const SkCastSize head = SkTextCast(&s, &a, {"STAGE CLEAR"}, SkStyle(7, kSkWhite, kGold, 4, 4));
        SkPose all = SkSized(SkAt(640, 384), kSkWideW, kSkWideH, 4, 128);
        SkPose h = SkAt(640, 76), hUp = SkAlpha(h, 0);
        hUp.y -= 60;
        s.Bank(0, 30, 2);
        s.Keys(back, {{0, SkAlpha(all, 0)}, {20, all}});
        s.Keys(head.id, {{0, hUp}, {24, h}});
        s.Bank(1, 120, 3);
        s.Keys(back, {{0, all}});
        s.Keys(head.id, {{0, h}, {60, SkTint(h, {255, 230, 170, 255})}, {120, h}});
        scenes[4] = WriteDblkScene(s.Build(4));
    }
    // 5: the accuracy gauge: at frame n the bar is n percent full and says so.
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        const int frame = s.Cast({a.Block()}, 16, 16);
        const int bar = s.Cast({a.Strip({120, 230, 255, 255}, {40, 120, 220, 255})}, 4, 128, false, true);
        std::vector<std::string> pc;
        for (int i = 0; i <= 100; ++i) pc.push_back(std::to_string(i) + "%");
        const SkCastSize text = SkTextCast(&s, &a, SkPadded(pc), SkStyle(2.5f, kSkWhite, kIce, 2, 0));
        s.Bank(0, 101, 1);
        const SkPose f = SkTint(SkSized(SkAt(kBarX + kBarW / 2, kGaugeY), kBarW + 6, 22, 16, 16), {30, 40, 70, 255});
        s.Key(frame, 0, f);
        for (int i = 0; i <= 100; ++i) {
            SkPose b = SkSized(SkAt(kBarX, kGaugeY - 8), kBarW * float(i) / 100.0f, 16, 4, 128);
            s.Key(bar, i, b);
            s.Key(text.id, i, SkAt(kBarX + kBarW + 46, kGaugeY, 1.0f, 255, i));
        }
        scenes[5] = WriteDblkScene(s.Build(2));
    }
    // 6: the rank's word stamped (wide 0-11, 4:3 12-23); 7: its letter counted up from E, a step
    // each 10 frames, then standing.
    {
        std::vector<std::string> words(kRankWords, kRankWords + kResultRanks);
        scenes[6] = WriteDblkScene(Pairs(&a, words, SkStyle(4, {255, 250, 220, 255}, {240, 160, 40, 255}, 3, 3), kRankWordX, kRankY, 12, 24, true));
        SkScene s;
        s.NarrowScale(kNarrow);
        const SkCastSize c = SkTextCast(&s, &a, std::vector<std::string>(kRankLetters, kRankLetters + kResultRanks),
                                SkStyle(8, kSkWhite, {255, 120, 60, 255}, 4, 4));
        for (int r = 0; r < kResultRanks; ++r) {
            const int steps = kResultRanks - r;
            s.Bank(2 * r, steps * 10, 12 + 2 * r);
            for (int k = 0; k < steps; ++k) s.Key(c.id, k * 10, SkAt(kRankLetterX, kRankY, k + 1 == steps ? 1.0f : 0.8f, 255, kResultRanks - 1 - k));
            s.Bank(2 * r + 1, 60, 13 + 2 * r);
            const SkPose p = SkAt(kRankLetterX, kRankY, 1.0f, 255, r);
            s.Keys(c.id, {{0, p}, {30, SkTint(SkAt(kRankLetterX, kRankY, 1.08f, 255, r), {255, 240, 160, 255})}, {60, p}});
        }
        scenes[7] = WriteDblkScene(s.Build(24));
    }
    // 8: the comment on the featured rank, under the heading.
    {
        std::vector<std::string> c(kComments, kComments + kResultRanks);
        scenes[8] = WriteDblkScene(Pairs(&a, c, SkStyle(3, kBone, kGold, 2, 2), 640, 130, 12, 24, false));
    }
    // 9: the score's digits: bank 1 (4:3 4) frame d shows d, bank 2 (5) nothing.
    {
        SkScene s;
        s.NarrowScale(kNarrow);
        std::vector<std::string> d;
        for (char c = '0'; c <= '9'; ++c) d.push_back(std::string(1, c));
        const SkCastSize c = SkTextCast(&s, &a, d, SkStyle(4, kSkWhite, kIce, 2, 2));
        s.Bank(1, 10, 4);
        for (int k = 0; k < 10; ++k) s.Key(c.id, k, SkAt(kDigitX, kScoreY, 1.0f, 255, k));
        s.Bank(2, 1, 5);
        SkPose none = SkAt(kDigitX, kScoreY);
        none.hide = true;
        s.Key(c.id, 0, none);
        scenes[9] = WriteDblkScene(s.Build(6));
    }
    scenes[10] = WriteDblkScene(Panel(&a, 0));
    scenes[11] = WriteDblkScene(Panel(&a, 1));
    for (const auto& sc : scenes) w->Add(0, "QCSA", sc);  // 0-11
    w->Add(0, "QCSC", a.Crops());    // 12
    w->Add(0, "QTEX", a.Texture());  // 13
    static_assert(kResultCrops == 12 && kResultTexture == 13 && kResultPanelScene == 10, "bank 71's entries");
}
