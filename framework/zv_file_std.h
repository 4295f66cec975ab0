// ZvStdFile: a file device over the platform's buffered stream files.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/zv_file.h"

class ZvStdFile : public ZvFileBase {
public:
    ZvStdFile(const char* assign, const char* file);
    ~ZvStdFile() override;

    unsigned _closeFile() override;
    unsigned _execReadOpenLow() override;
    unsigned _execWriteOpenLow() override;
    unsigned _execReadSizeLow() override;
    unsigned _execReadLow() override;
    unsigned _execWriteLow() override;
    unsigned _execFIFOReadLow() override;
    unsigned _execSeekLow() override;
    unsigned _execReadOpenSynchLow() override { return _execReadOpenLow(); }
    unsigned _execWriteOpenSynchLow() override { return _execWriteOpenLow(); }
    unsigned _execReadSizeSynchLow() override { return _execReadSizeLow(); }
    unsigned _execReadSynchLow() override { return _execReadLow(); }
    unsigned _execWriteSynchLow() override { return _execWriteLow(); }
    unsigned _execSeekSynchLow() override { return _execSeekLow(); }

    FILE* m_stream;
    char* m_stdPath;     // own copy of the device path
    int64_t m_openSize;  // the size found at the first open, -1 before
};
