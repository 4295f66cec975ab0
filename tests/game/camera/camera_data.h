// Data the camera tests play: camera and light motions written by the QX writers, placed in
// the data manager's banks as a loaded bank would hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qxlib/Light/qxlight.h"
#include "tools/qxwriter/qx_camera_writer.h"
#include "tests/support/chunk_writer.h"

class QbContainer;

// A camera-motion file of `frames` frames: the eye at (f, 0, 10) looking at (f, 0, 0) at frame f.
std::vector<uint8_t> CamMotionFile(float frames);

// Banks filled for a test and emptied again (their containers destroyed) when it ends.
class TestBanks {
public:
    TestBanks();
    ~TestBanks();
    // Entry i of `bank` is entries[i] with its data kind; the bank reads as loaded.
    void Fill(int bank, const std::vector<std::pair<QbContainer*, int>>& entries);
    // The file kept alive as long as the containers made on it.
    uint8_t* Keep(const std::vector<uint8_t>& file, size_t* size);

private:
    std::vector<int> m_banks;
    std::vector<std::unique_ptr<ArenaCopy>> m_files;
};
