// Bank 181 "tutorial": the explanation panels' scenes (sub panel 2, panel 3), their crops (4),
// the recorded play (5: a gun sweeping the screen in bursts) and the panels' textures (6 for
// language 0, 7 for the others, the same pictures in a second wording). Entries 0 and 1 are
// padding. Panel n opens with bank 2n (wide) / 16 + 2n (4:3) and closes with the next bank; the
// three sub panels (explanations 3, 2 and 6) with banks 2k, 2k + 1 (4:3 from 6).
#include <algorithm>
#include <string>
#include <vector>

#include "game/screens/attract_screens.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/screen_kit.h"
#include "tools/gunwriter/demo_record_writer.h"

namespace {

constexpr SkColour kGold = {255, 214, 96, 255}, kBone = {240, 234, 220, 255}, kRed = {220, 30, 20, 255};
constexpr float kPanelY = 610.0f;
constexpr int kOpenFrames = 20, kCloseFrames = 30;

// Each explanation's two lines: {language 0, the others}.
const char* const kLines[kTutorialPanels][2][2] = {
    {{"POINT THE GUN AT A ZOMBIE", "AND FIRE TO TAKE IT DOWN."}, {"AIM AT A ZOMBIE AND PULL", "THE TRIGGER TO SHOOT IT."}},
    {{"FIRE OFF THE SCREEN", "TO LOAD A FRESH MAGAZINE."}, {"SHOOT OUTSIDE THE SCREEN", "TO RELOAD YOUR GUN."}},
    {{"GO FOR THE HEAD!", "A HEADSHOT EARNS MORE POINTS."}, {"AIM FOR THE HEAD!", "HEADSHOTS SCORE A BONUS."}},
    {{"THE GUN BUTTON THROWS", "YOUR SUB-WEAPON."}, {"PRESS THE GUN BUTTON TO", "THROW YOUR SUB-WEAPON."}},
    {{"BOXES HOLD ITEMS. SHOOT THEM", "FOR LIVES AND SUB-WEAPONS."}, {"SHOOT THE BOXES FOR ITEMS:", "EXTRA LIVES AND SUB-WEAPONS."}},
    {{"GRABBED BY A ZOMBIE?", "SHAKE THE GUN HARD TO ESCAPE."}, {"CAUGHT BY A ZOMBIE?", "SHAKE THE GUN TO BREAK FREE."}},
    {{"NO LIVES LEFT? ADD A CREDIT", "AND PRESS START TO GO ON."}, {"OUT OF LIVES? INSERT A COIN", "AND PRESS START TO CONTINUE."}},
    {{"STAY ALIVE UNTIL DAWN.", "GOOD LUCK!"}, {"SURVIVE THE NIGHT.", "GOOD LUCK!"}},
};

SkTextStyle Style(float scale, SkColour top, SkColour bottom, float outline = 2) {
    SkTextStyle s;
    s.scale = scale, s.top = top, s.bottom = bottom, s.outlineWidth = outline;
    return s;
}

SkPose Alpha(SkPose p, uint8_t a) {
    p.c.a = a;
    return p;
}

std::vector<std::pair<int, SkPose>> Open(SkPose p, int lag) {
    SkPose from = Alpha(p, 0);
    from.y += 40;
    return {{0, from}, {lag, from}, {kOpenFrames, p}};
}
std::vector<std::pair<int, SkPose>> Close(SkPose p) {
    SkPose to = Alpha(p, 0);
    to.y += 40;
    return {{0, p}, {kCloseFrames, to}};
}

struct Pictures {
    SkAtlas atlas{1024, 1024, "tutorial.dds"};
    int lines[kTutorialPanels][2];
    int tip[kTutorialPanels];
    int band, edge, reticle, button, coin;
};

void Paint(Pictures* p, int language) {
    SkAtlas& a = p->atlas;
    p->band = a.Strip({20, 24, 40, 225}, {4, 4, 10, 225});
    p->edge = a.Strip({255, 120, 40, 255}, {200, 30, 10, 255});
    for (int n = 0; n < kTutorialPanels; ++n) {
        p->tip[n] = a.Text("TIP " + std::to_string(n + 1), Style(3, kGold, {230, 150, 40, 255}));
        for (int l = 0; l < 2; ++l) {
            const size_t width = std::max(std::string(kLines[n][0][l]).size(), std::string(kLines[n][1][l]).size());
            p->lines[n][l] = a.Text(SkCentred(kLines[n][language][l], width), Style(3, kBone, kBone));
        }
    }
    int x, y;
    // A sight on a head: the explanation of headshots.
    p->reticle = a.Place(160, 160, &x, &y);
    SkCanvas& c = a.Canvas();
    c.Ring(float(x + 80), float(y + 92), 0, 40, {120, 140, 110, 255});
    c.Ring(float(x + 80), float(y + 80), 50, 56, kRed);
    c.Ring(float(x + 80), float(y + 80), 0, 6, kRed);
    c.Gradient(float(x + 77), float(y + 8), float(x + 83), float(y + 40), kRed, kRed);
    c.Gradient(float(x + 77), float(y + 120), float(x + 83), float(y + 152), kRed, kRed);
    c.Gradient(float(x + 8), float(y + 77), float(x + 40), float(y + 83), kRed, kRed);
    c.Gradient(float(x + 120), float(y + 77), float(x + 152), float(y + 83), kRed, kRed);
    // The gun's button, lit: the explanation of the sub-weapon.
    p->button = a.Place(160, 160, &x, &y);
    c.RoundRect(float(x + 20), float(y + 50), float(x + 150), float(y + 100), 14, {90, 90, 100, 255}, {40, 40, 48, 255});
    c.RoundRect(float(x + 30), float(y + 90), float(x + 70), float(y + 150), 10, {70, 70, 80, 255}, {30, 30, 36, 255});
    c.Glow(float(x + 100), float(y + 75), 34, {255, 200, 60, 255});
    c.Ring(float(x + 100), float(y + 75), 0, 12, {255, 240, 160, 255});
    // A coin: the explanation of the continue.
    p->coin = a.Place(160, 160, &x, &y);
    c.Ring(float(x + 80), float(y + 80), 0, 62, {230, 180, 60, 255});
    c.Ring(float(x + 80), float(y + 80), 50, 56, {150, 100, 20, 255});
    const SkTextStyle one = Style(9, {255, 240, 180, 255}, {200, 140, 40, 255}, 3);
    c.Text(float(x + 80) - SkCanvas::TextWidth("1", one) / 2, float(y + 80) - SkCanvas::TextHeight(one) / 2, "1", one);
}

// The panel along the bottom of the screen: its band, top edge, the tip's number and two lines.
DblkScene PanelScene(const Pictures& p) {
    SkScene s;
    const SkAtlas& a = p.atlas;
    const int band = s.Cast({p.band}, 4, 128);
    const int edge = s.Cast({p.edge}, 4, 128);
    std::vector<int> tips(p.tip, p.tip + kTutorialPanels), first, second;
    for (int n = 0; n < kTutorialPanels; ++n) first.push_back(p.lines[n][0]), second.push_back(p.lines[n][1]);
    const int tip = s.Cast(tips, a.CropW(p.tip[0]), a.CropH(p.tip[0]));
    const int l1 = s.Cast(first, a.CropW(p.lines[0][0]), a.CropH(p.lines[0][0]));
    const int l2 = s.Cast(second, a.CropW(p.lines[0][1]), a.CropH(p.lines[0][1]));
    for (int n = 0; n < kTutorialPanels; ++n) {
        SkPose b = SkAt(640, kPanelY), e = SkAt(640, kPanelY - 74);
        b.sx = 1080.0f / 4, b.sy = 150.0f / 128;
        e.sx = 1080.0f / 4, e.sy = 4.0f / 128;
        const SkPose t = SkAt(640, kPanelY - 44, 1.0f, 255, n);
        const SkPose one = SkAt(640, kPanelY + 4, 1.0f, 255, n), two = SkAt(640, kPanelY + 46, 1.0f, 255, n);
        for (int close = 0; close < 2; ++close) {
            s.Bank(2 * n + close, close ? kCloseFrames : kOpenFrames, 16 + 2 * n + close);
            if (close) {
                s.Keys(band, Close(b)), s.Keys(edge, Close(e)), s.Keys(tip, Close(t)), s.Keys(l1, Close(one)), s.Keys(l2, Close(two));
            } else {
                s.Keys(band, Open(b, 0)), s.Keys(edge, Open(e, 0)), s.Keys(tip, Open(t, 4)), s.Keys(l1, Open(one, 6));
                s.Keys(l2, Open(two, 8));
            }
        }
    }
    return s.Build(32);
}

// The sub panels above it: the button, the sight, the coin, each on a small dark card.
DblkScene SubPanelScene(const Pictures& p) {
    SkScene s;
    const int card = s.Cast({p.band}, 4, 128);
    // In the order the sub panels' banks are numbered: the sub-weapon's (explanation 3), the
    // headshot's (2), the continue's (6).
    const int picture = s.Cast({p.button, p.reticle, p.coin}, 160, 160);
    for (int k = 0; k < 3; ++k) {
        SkPose c = SkAt(640, 360), pic = SkAt(640, 360, 1.0f, 255, k);
        c.sx = 200.0f / 4, c.sy = 200.0f / 128;
        for (int close = 0; close < 2; ++close) {
            s.Bank(2 * k + close, close ? kCloseFrames : kOpenFrames, 6 + 2 * k + close);
            s.Keys(card, close ? Close(c) : Open(c, 0));
            s.Keys(picture, close ? Close(pic) : Open(pic, 4));
        }
    }
    return s.Build(12);
}

}  // namespace

void DtTutorialContent(int bank, BankWriter* w) {
    if (bank != kTutorialBank) return;
    Pictures pictures[2];
    for (int language = 0; language < 2; ++language) Paint(&pictures[language], language);
    const std::vector<uint8_t> pad(4, 0);
    w->Add(0, "NONE", pad);                                         // 0
    w->Add(0, "NONE", pad);                                         // 1
    w->Add(0, "QCSA", WriteDblkScene(SubPanelScene(pictures[0])));  // 2
    w->Add(0, "QCSA", WriteDblkScene(PanelScene(pictures[0])));     // 3
    w->Add(0, "QCSC", pictures[0].atlas.Crops());                   // 4
    w->Add(0, "QCSC", DemoRecordSweep());                           // 5
    w->Add(0, "QTEX", pictures[0].atlas.Texture());                 // 6
    w->Add(0, "QTEX", pictures[1].atlas.Texture());                 // 7
    static_assert(kTutorialCrops == 4 && kTutorialRecord == 5 && kTutorialTextureOther == 7, "bank 181's entries");
}
