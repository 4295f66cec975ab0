// ZvAqsFile: a file device over the sound middleware's file system, by path or as a member
// of a loaded PFS partition. Reads are issued in whole 2048-byte sectors and never wait.
#pragma once

#include <cstdint>

#include "framework/zv_file.h"
#include "sound/aqsf/aqsf.h"

class ZvPfsManager;

constexpr unsigned kZvAqsSectorBytes = 2048;

class ZvAqsFile : public ZvFileBase {
public:
    ZvAqsFile(const char* assign, const char* file, void* param);
    ZvAqsFile(ZvPfsManager* manager, int fileId);
    ~ZvAqsFile() override;

    unsigned _closeFile() override;
    unsigned _execReadOpenLow() override;
    unsigned _execWriteOpenLow() override { return 1; }
    unsigned _execReadSizeLow() override;
    unsigned _execReadLow() override;
    unsigned _execWriteLow() override { return 1; }
    unsigned _execFIFOReadLow() override;
    unsigned _execSeekLow() override;
    unsigned _execReadOpenSynchLow() override;
    unsigned _execWriteOpenSynchLow() override { return 1; }
    unsigned _execReadSizeSynchLow() override { return _execReadSizeLow(); }
    unsigned _execReadSynchLow() override;
    unsigned _execWriteSynchLow() override { return 1; }
    unsigned _execSeekSynchLow() override { return _execSeekLow(); }

    int m_readState;  // 1 stopped, 2 reading, 3 read end, 4 error, -1 any other report
    AQSF m_handle;
    ZvPfsManager* m_pfs;
    int m_partitionId;
    int m_fileId;
    void* m_openParam;

private:
    // False after raising error 10 when the file's partition has not finished loading.
    bool _partitionReady();
    unsigned _open(bool budget);
    // Polls the read in flight; 1 finished, 0 waiting, with error 12 on a failed read.
    unsigned _pollRead(bool* ended);

    // The last partial sector of a read whose size is not whole sectors lands here first, so
    // the caller's buffer is never written past its size.
    alignas(16) uint8_t m_bounce[kZvAqsSectorBytes];
};
