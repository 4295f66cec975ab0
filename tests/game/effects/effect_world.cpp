// The effect tests' world.
#include "tests/game/effects/effect_world.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/bank_table.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_camera.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"

// Makes the banks that effect tests load and reads back what a run printed or drew. WriteOnly lets
// a callback fill a BankWriter and saves the result under the scratch directory by the bank's
// table name; the small helpers that take a writer each add entries inside such a callback.
// CopyTreeBank puts a bank of the data tree in the same place instead. EffectSetWorld adds the
// scene kernel, a seeded rand, a camera placement and pixel readers, so that pictures can be
// compared.
void EffectWorld::WriteOnly(int bank, const std::function<void(BankWriter*)>& fill) {
    BankWriter w;
    w.AddList(0);
    fill(&w);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(BankWriteFile(scratch_->At(std::string("fs/test/") + DataBankTypeTable[bank].name + ".bnk"), w));
}

void EffectWorld::EffectBank(int bank, const std::vector<UbTrunkData>& trunks, const std::vector<UbResource>& resources) {
    WriteBank(bank, [&](BankWriter* w) {
        w->AddChunk(0, WriteUbda(trunks).bytes);
        w->AddChunk(0, WriteUbrs(resources).bytes);
    });
}

void EffectWorld::LongAndShortBank(int bank, float longFrames) {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(2, longFrames);
    // Trunk 1 is swapped for one of five frames, while trunk 0 keeps longFrames.
    trunks[1] = UbBurstTrunks(1, 5.0f)[0];
    EffectBank(bank, trunks, {});
}

// Adds dummy entries until the next Add gets the number `entry`: with 3 entries and 5 asked for,
// it adds numbers 3 and 4. A writer already that far is left alone.
void EffectWorld::PadTo(BankWriter* w, unsigned entry) {
    while (w->Count() < entry) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
}

void EffectWorld::Model(BankWriter* w) {
    const float grey[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    w->Add(0, "QMDL", QxModelFile(QxFxLitCube(1.0f, grey)));
}

void EffectWorld::Texture(BankWriter* w) {
    QxDdsSpec spec;
    spec.width = spec.height = 8;
    w->Add(0, "QTEX", QxWriteOneTextureChunk(spec));
}

void EffectWorld::Motion(BankWriter* w, float frames) {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, frames, {});
    w->Add(0, "QMOT", q.Finish());
}

// False when the tree has no file for the bank or the write fails, so callers must check it before
// loading.
bool EffectWorld::CopyTreeBank(int bank) {
    const std::string name = std::string(DataBankTypeTable[bank].name) + ".bnk";
    std::ifstream in(std::string(ZV_DATA_TREE) + "/test/" + name, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(scratch_->At("fs/test/" + name), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

int EffectWorld::PrintedCount(const std::string& text) {
    int n = 0;
    // Each search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = Printed().find(text); at != std::string::npos; at = Printed().find(text, at + 1)) ++n;
    return n;
}

void EffectSetWorld::SetUp() {
    WithSceneKernel<EffectWorld>::SetUp();
    // Seeded for each test, so that effects drawing on rand repeat the same sequence.
    if (ready_) srand(seed_);
}

void EffectSetWorld::Look(float distance) {
    QbCamera* camera = CamMgr_GetCameraPtr(kEnvGameScene);
    camera->SetPosition(0.0f, 0.0f, distance);
    camera->SetTarget(0.0f, 0.0f, 0.0f);
    camera->SetUpVector(0.0f, 1.0f, 0.0f);
}

// Row by row from y = 0: pixel (x, y) is at index y * width_ + x.
std::vector<uint32_t> EffectSetWorld::Picture() const {
    std::vector<uint32_t> p;
    for (int y = 0; y < int(height_); ++y)
        for (int x = 0; x < int(width_); ++x) p.push_back(Pixel(x, y));
    return p;
}

std::vector<int> EffectSetWorld::ChannelPicture(int shift) const {
    std::vector<int> c;
    // Shifts first, then masks: 0x123456 with a shift of 8 gives 0x34, which is 52.
    for (uint32_t rgb : Picture()) c.push_back(int(rgb >> shift & 0xFF));
    return c;
}
