// The camera tests' motions and banks.
#include "tests/game/camera/camera_data.h"

#include "game/frame/data_mgr.h"
#include "qxlib/Camera/qxcamera.h"
#include "renderer/qb_container.h"
#include "tools/qxwriter/qx_motion_builder.h"

std::vector<uint8_t> CamMotionFile(float frames) {
    QvifWriter w;
    w.BeginChunk(kQxTagCamera);
    const uint32_t ptr = w.Add(QXS_CAMERAPTR{kQxCameraTargetUpVector, {}});
    w.SetMain(ptr);
    const QXS_CAMERA_UPVECTOR cam = {{0, 8191, 1.6666666f, 1.0f, 10000.0f, {0, 0, 10}}, {0, 0, 0}, {0, 1, 0}};
    w.Link(ptr, &QXS_CAMERAPTR::camera, w.Add(cam));
    w.EndChunk();
    const uint32_t play = kQxInterpLinear | kQxPlayClamp;
    QxWriteMotion(w, kQxMotionCamera | kQxPlayClamp, 0.0f, frames,
                  {QxKeyTrack<QXS_KEY_F3>(kQxCamTrackPosition, play, 0, {{0.0f, {0, 0, 10}}, {frames, {frames, 0, 10}}}),
                   QxKeyTrack<QXS_KEY_F3>(kQxCamTrackTarget, play, 0, {{0.0f, {0, 0, 0}}, {frames, {frames, 0, 0}}})},
                  kQxTagCameraMotion);
    return w.Finish();
}

std::vector<uint8_t> LightMotionFile(uint32_t type, const void* record, size_t size) {
    QvifWriter w;
    w.BeginChunk(kQxTagLight);
    const uint32_t ptr = w.Add(QXS_LIGHTPTR{type, {}});
    w.SetMain(ptr);
    w.Link(ptr, &QXS_LIGHTPTR::light, w.AddBytes(record, size));
    w.EndChunk();
    QxWriteMotion(w, kQxMotionLight | kQxPlayClamp, 0.0f, 10.0f, {}, kQxTagLightMotion);
    return w.Finish();
}

TestBanks::TestBanks() {
    if (!g_pDataMgr) DataMgr_Init();
}

TestBanks::~TestBanks() {
    for (int b : m_banks) {
        DATABANKENTRYINFO& info = g_pDataMgr->m_bank[b];
        for (int i = 0; i < info.entryCount; ++i)
            if (info.entries[i].object) info.entries[i].object->Destroy();
        delete[] info.entries;
        info = DATABANKENTRYINFO();
    }
    DataMgr_Finish();
}

void TestBanks::Fill(int bank, const std::vector<std::pair<QbContainer*, int>>& entries) {
    DATABANKENTRYINFO& info = g_pDataMgr->m_bank[bank];
    info.entryCount = int(entries.size());
    info.entries = new DATABANK_ENTRY[entries.size()];
    for (size_t i = 0; i < entries.size(); ++i) info.entries[i] = {entries[i].first, entries[i].second};
    info.state = kBankLoaded;
    m_banks.push_back(bank);
}

uint8_t* TestBanks::Keep(const std::vector<uint8_t>& file, size_t* size) {
    m_files.push_back(std::make_unique<ArenaCopy>(file));
    *size = m_files.back()->size();
    return m_files.back()->data();
}
