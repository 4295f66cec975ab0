// The camera tests' motions and banks.
#include "tests/game/camera/camera_data.h"

#include "game/core/data_mgr.h"
#include "renderer/qb_container.h"

// Writes a camera motion with two keys, so that positions between them follow the frame number,
// and lends the data manager banks filled with a test's own containers until the destructor takes
// them out.
std::vector<uint8_t> CamMotionFile(float frames) {
    return QxCameraMotionFile({{0.0f, {0, 0, 10}, {0, 0, 0}}, {frames, {frames, 0, 10}, {frames, 0, 0}}});
}

TestBanks::TestBanks() {
    if (!g_pDataMgr) DataMgr_Init();
}

TestBanks::~TestBanks() {
    // The members outlive this body, so the containers are destroyed while the files they were
    // made on still exist.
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
    // Each copy is held by pointer, so addresses handed out earlier stay valid when the vector
    // grows.
    m_files.push_back(std::make_unique<ArenaCopy>(file));
    *size = m_files.back()->size();
    return m_files.back()->data();
}
