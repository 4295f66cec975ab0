// Bank 141 "stage02_zboss00_spr": the elevator boss's swing gauge, what the caught players still
// have to shake off. Scene 0 over crops 1 and texture 2: a dark panel with its rim, the bar (red
// while much is left, gold when little is, growing from the left) and "SHAKE IT OFF!" over it.
// Its appearing bank (0, 4:3 2) grows the bar to full; its steady bank (1, 4:3 3) runs from
// empty at frame 0 to full at its end, the frame the boss sets from the players' swing rate.
#include <string>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/screen_kit.h"

namespace {

constexpr int kAppearFrames = 20, kSteadyFrames = 100;
// The panel's place in the wide layout: centred under the boss's gauges.
constexpr float kCentreX = 640.0f, kBarY = 150.0f, kBarW = 440.0f, kBarH = 22.0f, kRim = 6.0f;
constexpr float kLabelY = kBarY - 34.0f;
constexpr SkColour kMuchLeft = {255, 60, 30, 255}, kLittleLeft = {255, 205, 50, 255};

}  // namespace

void DtSt2BossGaugeContent(BankWriter* w) {
    SkAtlas atlas(512, 128, "swinggauge.dds");
    const int block = atlas.Block();
    float lw = 0, lh = 0;
    const int label = atlas.Text("SHAKE IT OFF!", SkStyle(3, {255, 240, 200, 255}, {255, 160, 60, 255}, 2, 2), &lw, &lh);
    SkScene s;
    const float bw = atlas.CropW(block), bh = atlas.CropH(block);
    const int rim = s.Cast({block}, bw, bh);
    const int panel = s.Cast({block}, bw, bh);
    // The bar is scaled from its left edge.
    const int bar = s.Cast({block}, bw, bh, false, true);
    const int text = s.Cast({label}, lw, lh);
    const SkPose rimAt = SkTint(SkSized(SkAt(kCentreX, kBarY), kBarW + 2 * kRim, kBarH + 2 * kRim, bw, bh), {235, 225, 210, 230});
    const SkPose panelAt = SkTint(SkSized(SkAt(kCentreX, kBarY), kBarW, kBarH, bw, bh), {30, 10, 10, 220});
    // Red while much is left, gold when little is.
    const SkPose full = SkTint(SkSized(SkAt(kCentreX - kBarW / 2, kBarY - kBarH / 2), kBarW, kBarH, bw, bh), kMuchLeft);
    SkPose empty = SkTint(full, kLittleLeft);
    empty.sx = 0.0f;
    const SkPose textAt = SkAt(kCentreX, kLabelY);
    s.Bank(0, kAppearFrames, 2);
    s.Keys(rim, SkFadeIn(rimAt, 0, kAppearFrames / 2));
    s.Keys(panel, SkFadeIn(panelAt, 0, kAppearFrames / 2));
    s.Keys(bar, {{0, SkTint(empty, kMuchLeft)}, {kAppearFrames, full}});
    s.Keys(text, SkSlam(textAt, kAppearFrames / 2));
    s.Bank(1, kSteadyFrames, 3);
    s.Key(rim, 0, rimAt);
    s.Key(panel, 0, panelAt);
    s.Keys(bar, {{0, empty}, {kSteadyFrames, full}});
    s.Key(text, 0, textAt);
    w->Add(0, "QCSA", WriteDblkScene(s.Build(4)));  // 0
    w->Add(0, "QCSC", atlas.Crops());               // 1
    w->Add(0, "QTEX", atlas.Texture());             // 2
}
