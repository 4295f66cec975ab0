// ZvPfsManager: one PFS archive loaded as a middleware partition, its loading polled by the
// AQS bridge every frame (status: busy while loading, done when over, error on failure).
#pragma once

#include "framework/zv_base.h"

struct ZvPfsParameter {
    int partitionId;
    int fileCount;
    void* work;  // partition work area, or null for one of the manager's own
};

class ZvPfsManager : public ZvBase {
public:
    ZvPfsManager(const char* assign, const char* archive, const ZvPfsParameter* param);
    ~ZvPfsManager() override;

    void Load();
    int LoadSynch();
    void _Execute();
    int CheckLoad() const { return (m_status & kZvStatusBusy) == 0; }

    // Bytes of the work area a manager allocates for `files` members.
    static unsigned WorkSize(int files) { return (2u * unsigned(files) + 284u) & ~3u; }

    int m_reserved;
    char* m_assign;
    char* m_archive;
    char* m_path;   // device path of the archive
    int m_fileCount;
    int m_partitionId;
    int m_ownWorkFlag;  // 1 when the work area is the caller's
    void* m_work;
    unsigned m_id;  // at the bridge server, 0 when not registered
};
