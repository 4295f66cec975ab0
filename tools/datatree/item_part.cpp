// The item boxes' share of bank 60: the common effect set the items play from (the icon's
// flight to each player, the pick-up bursts), the eleven items' models and the bell's and the
// frog's motions. The models are small lit cubes coloured by role.
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr float kFlightFrames = 30.0f;
constexpr int kFirstItemObject = 10, kLastItemObject = 21;

// Branches of these ids lasting `frames`, none starting by itself (the articles start them).
std::vector<UbBranchData> Branches(const std::vector<int>& ids, float frames) {
    std::vector<UbBranchData> out;
    for (int id : ids) {
        UbBranchData b;
        b.flags = 0;
        b.id = id;
        b.endFrame = frames;
        out.push_back(b);
    }
    return out;
}

// The icon (10, 20) and the pick-up (11, 21) of each player, the flights 8000 to 8101; the trunk
// ends with the flight.
std::vector<uint8_t> CommonEffect() {
    UbTrunkData t;
    t.endFrame = kFlightFrames;
    t.branches = Branches({10, 11, 20, 21, 8000, 8001, 8100, 8101}, kFlightFrames);
    return WriteUbda({t}).bytes;
}

// A motion of node 0 rising and settling over `frames`.
std::vector<uint8_t> Bob(float frames, float height) {
    QvifWriter w;
    const std::vector<QXS_KEY_F3> keys = {{0, {0, 0, 0}}, {frames * 0.5f, {0, height, 0}}, {frames, {0, 0, 0}}};
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0, frames,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0, keys)});
    return w.Finish();
}

// Trunk 0: the break branches of the boxes' kinds (and the second trunk's, three on) and the
// fly-outs, none starting by itself, with sparks that burst as the trunk starts; the other
// trunks a short burst of sparks each.
std::vector<UbTrunkData> ArticleEffects() {
    const float dust[3] = {1.0f, 0.82f, 0.5f}, glint[3] = {0.9f, 0.9f, 1.0f};
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtArticleEffectTrunks, kDtItemBoxEffectFrames);
    UbTrunkData& box = trunks[0];
    std::vector<int> ids;
    for (int kind = 1000; kind <= 6000; kind += 1000)
        for (int extra = 0; extra < 4; ++extra) ids.push_back(kind + extra);
    for (int id : {7000, 7001, 7002}) ids.push_back(id);
    box.branches = Branches(ids, kDtItemBoxEffectFrames);
    UbAddSparks(&box, 0, dust, 1.5f, kDtItemBoxEffectFrames);
    for (size_t t = 1; t < trunks.size(); ++t) UbAddSparks(&trunks[t], 0, glint, 1.0f, kDtItemBoxEffectFrames);
    return trunks;
}

}  // namespace

void DtArticleEffectContent(BankWriter* w) {
    w->AddChunk(0, WriteUbda(ArticleEffects()).bytes);
    w->AddChunk(0, WriteUbrs({{DtSparkTexture(), -1}}).bytes);
}

std::vector<uint8_t> DtCommonEffectData() { return CommonEffect(); }

void DtItemContent(BankWriter* w, int objects, int entries) {
    const float colours[kLastItemObject - kFirstItemObject + 1][4] = {
        {0.9f, 0.8f, 0.2f, 1}, {0.9f, 0.6f, 0.1f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.8f, 0.8f, 0.8f, 1},
        {0.3f, 0.5f, 0.9f, 1}, {0.9f, 0.9f, 0.3f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.4f, 0.3f, 0.8f, 1},
        {0.9f, 0.2f, 0.2f, 1}, {0.8f, 0.4f, 0.6f, 1}, {0.6f, 0.6f, 0.9f, 1}, {0.5f, 0.2f, 0.7f, 1},
    };
    const float spare[4] = {0.5f, 0.5f, 0.5f, 1};
    for (; objects < kFirstItemObject; ++objects, ++entries) w->Add(0, "QMDL", QxModelFile(QxFxLitCube(0.5f, spare)));
    for (const auto& c : colours) {
        w->Add(0, "QMDL", QxModelFile(QxFxLitCube(0.5f, c)));
        ++entries;
    }
    for (; entries < kDtItemBellMotion; ++entries) w->Add(0, "QMDL", QxModelFile(QxFxLitCube(0.5f, spare)));
    w->Add(0, "QMOT", Bob(10.0f, 0.3f));  // the bell's ring
    w->Add(0, "QMOT", Bob(40.0f, 1.0f));  // the frog's hop
}
