// Middleware file device: opens within the open-file budget, sizes in whole sectors, seeks
// by sectors and reads by sectors without waiting.
#include "framework/zv_file_aqs.h"

#include <climits>
#include <cstring>

#include "framework/zv_aqs.h"
#include "framework/zv_error.h"
#include "framework/zv_fifo.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_pfs.h"

// Runs the device steps of ZvFileBase on one AQSF handle, opened by path or by partition and file
// id. A read is started without waiting, and later calls of the same step poll it through
// _pollRead until it ends, with m_readState recording the last report. The ordinary open obeys the
// limit on open files and may wait for room, while the synchronous open skips that check. Each
// step first makes sure that a partition it depends on has finished loading.
ZvAqsFile::ZvAqsFile(const char* assign, const char* file, void*)
    : ZvFileBase(assign, file), m_readState(1), m_handle(nullptr), m_pfs(nullptr), m_partitionId(-1), m_fileId(-1),
      m_openParam(nullptr) {}

// The base resolves and registers the archive's name, but the open goes by partition and file id.
// A null manager passes null names to the base, which leaves the file unusable.
ZvAqsFile::ZvAqsFile(ZvPfsManager* manager, int fileId)
    : ZvFileBase(manager ? manager->m_assign : nullptr, manager ? manager->m_archive : nullptr), m_readState(1),
      m_handle(nullptr), m_pfs(manager), m_partitionId(manager ? manager->m_partitionId : -1), m_fileId(fileId),
      m_openParam(nullptr) {
    if (!manager) m_status |= kZvStatusError;
}

// The handle must be closed here, because a base destructor can no longer reach this class's
// _closeFile.
ZvAqsFile::~ZvAqsFile() { _closeFile(); }

// Returns 1 only if a handle was held. m_size is kept, so a later read opens the file again but
// skips the size stage.
unsigned ZvAqsFile::_closeFile() {
    if (!m_handle) return 0;
    AQSF_Close(m_handle);
    m_readState = 1;
    m_handle = nullptr;
    m_open = 0;
    _ZvAqsSystemDecCurrentNumberAQSF();
    return 1;
}

// Files opened by path have no partition and always pass. On false the error is already raised, so
// callers just return 1 to end the step.
bool ZvAqsFile::_partitionReady() {
    if (!m_pfs || (m_pfs->m_status & kZvStatusDone)) return true;
    _procError(kZvFileErrOpen);
    return false;
}

unsigned ZvAqsFile::_open(bool budget) {
    if (!_partitionReady() || m_handle) return 1;
    if (budget) {
        const int max = ZvAqsSystemGetMaxOpenFile();
        // If the AQST count alone reaches the limit, closing files cannot make room, so the open
        // fails instead of retrying. With a limit of 8, 8 AQST is an error, while 3 AQST and 5
        // AQSF close a file and try again.
        if (_ZvAqsSystemGetCurrentNumberAQST() >= max) return _procError(kZvFileErrOpen);
        if (_ZvAqsSystemGetCurrentNumberAQSF() + _ZvAqsSystemGetCurrentNumberAQST() >= max) {
            // Make room by closing an idle file's handle; the open is tried again next pass.
            if (m_server) m_server->CloseAnyFile();
            return 0;
        }
        // Counted before the open is tried, so each failing exit below has to take it back.
        _ZvAqsSystemIncCurrentNumberAQSF();
    }
    if (m_pfs && m_fileId == -1) {
        if (budget) _ZvAqsSystemDecCurrentNumberAQSF();
        return _procError(kZvFileErrOpen);
    }
    m_handle = m_pfs ? AQSF_OpenPfs(m_partitionId, m_fileId) : AQSF_Open(m_path, budget ? m_openParam : nullptr);
    if (!m_handle) {
        if (budget) _ZvAqsSystemDecCurrentNumberAQSF();
        return _procError(kZvFileErrOpen);
    }
    // The request steps look at m_open, not at the handle, to decide whether an open is needed.
    m_open = 1;
    if (!budget) _ZvAqsSystemPump();
    return 1;
}

unsigned ZvAqsFile::_execReadOpenLow() { return _open(true); }
unsigned ZvAqsFile::_execReadOpenSynchLow() { return _open(false); }

unsigned ZvAqsFile::_execReadSizeLow() {
    if (!_partitionReady() || m_size >= 0) return 1;
    const int sectors = AQSF_GetFsizeSct(m_handle);
    // The byte size has to fit the signed m_size, where negative means unknown: 1048575 sectors
    // fit, 1048576 do not. The result is always a multiple of 2048, not an exact byte length.
    if (sectors < 0 || int64_t(sectors) * kZvAqsSectorBytes > INT32_MAX) return _procError(kZvFileErrSize);
    m_size = int32_t(sectors * int64_t(kZvAqsSectorBytes));
    return 1;
}

unsigned ZvAqsFile::_execSeekLow() {
    if (!_partitionReady()) return 1;
    if (m_current.offset % kZvAqsSectorBytes)
        ZvErrorPrint("ZvAqsFile warning: seeking position is not on a sector boundary.");
    // The offset is rounded up to a sector number: 4096 gives 2, 4097 gives 3. The sum cannot
    // wrap, because _runRead has already checked the offset against the file size.
    AQSF_Seek(m_handle, int((m_current.offset + kZvAqsSectorBytes - 1) / kZvAqsSectorBytes), AQSF_SEEK_SET);
    return 1;
}

// Only a read that reached its end sets *ended. Stopped and failed reads return 1 without it, so
// callers finish but do not use the data.
unsigned ZvAqsFile::_pollRead(bool* ended) {
    *ended = false;
    switch (AQSF_GetStat(m_handle)) {
        case AQSF_STAT_STOP:
            m_readState = 1;
            return 1;
        case AQSF_STAT_TRANS:
            m_readState = 2;
            return 0;
        case AQSF_STAT_END:
            m_readState = 3;
            *ended = true;
            return 1;
        case AQSF_STAT_ERR:
            m_readState = 4;
            return _procError(kZvFileErrRead);
        default:
            m_readState = -1;
            return _procError(kZvFileErrRead);
    }
}

unsigned ZvAqsFile::_execReadLow() {
    if (!_partitionReady()) return 1;
    // Worked out again on each call from the unchanged request. A size of 5000 gives 2 whole
    // sectors and a tail of 904: 4096 bytes go straight to the caller, then a third sector goes to
    // m_bounce and 904 bytes of it are copied behind them.
    const unsigned whole = m_current.size / kZvAqsSectorBytes, tail = m_current.size % kZvAqsSectorBytes;
    uint8_t* out = static_cast<uint8_t*>(m_current.buffer);
    bool ended = false;
    switch (m_step) {
        case 0:
            m_readState = 2;
            if (tail) ZvErrorPrint("ZvAqsFile warning: request read size is not sector aligned.");
            if (!whole && !tail) return 1;
            // The middleware reads fewer sectors only past the end of the file: a short read.
            if (whole) {
                m_step = 1;
                if (AQSF_ReadNw(m_handle, int(whole), out) != int(whole)) return _procError(kZvFileErrRead);
            } else {
                m_step = 2;
                if (AQSF_ReadNw(m_handle, 1, m_bounce) != 1) return _procError(kZvFileErrRead);
            }
            // Polls once right after starting the read. m_step is no longer 0, so this goes one
            // call deep.
            return _execReadLow();
        case 1:
            if (!_pollRead(&ended)) return 0;
            if (!ended || !tail) return 1;
            m_step = 2;
            // No seek comes before this read; it relies on the position the whole-sector read left
            // behind.
            if (AQSF_ReadNw(m_handle, 1, m_bounce) != 1) return _procError(kZvFileErrRead);
            [[fallthrough]];
        case 2:
            if (!_pollRead(&ended)) return 0;
            if (ended) memcpy(out + size_t(whole) * kZvAqsSectorBytes, m_bounce, tail);
            return 1;
        default:
            return _procError(kZvFileErrStep);
    }
}

// _queueSynch calls this in a tight loop, so the pump runs after each try, except once an error
// has been raised.
unsigned ZvAqsFile::_execReadSynchLow() {
    const unsigned done = _execReadLow();
    if (!(m_status & kZvStatusError)) _ZvAqsSystemPump();
    return done;
}

// Alternates between starting a piece and polling it. With 10240 bytes left, pieces of 4096 and
// enough room, it delivers 4096, 4096 and 2048 bytes, then finds nothing remaining and finishes.
// Both stages return 0 to go on, so a piece takes at least two passes.
unsigned ZvAqsFile::_execFIFOReadLow() {
    if (!_partitionReady()) return 1;
    ZvFileFIFORecord* r = static_cast<ZvFileFIFORecord*>(m_buffer);
    bool ended = false;
    switch (m_step) {
        case 0: {
            m_readState = 2;
            if (r->remaining == 0) return 1;
            const unsigned room = r->fifo->GetFreeSize();
            if (room == 0) return 0;  // the consumer has not taken enough yet
            // The piece is limited to the room seen now. If this file is the FIFO's only writer,
            // that room can only grow before the Put, so the whole piece fits.
            unsigned piece = r->maxPiece < room ? r->maxPiece : room;
            if (r->remaining < piece) piece = r->remaining;
            r->remaining -= piece;
            r->length = piece;
            const int sectors = int((piece + kZvAqsSectorBytes - 1) / kZvAqsSectorBytes);
            if (AQSF_ReadNw(m_handle, sectors, r->Data()) != sectors) return _procError(kZvFileErrRead);
            m_step = 1;
            return 0;
        }
        case 1:
            if (!_pollRead(&ended)) return 0;
            if (!ended) return 1;
            r->fifo->Put(r->Data(), r->length);
            m_step = 0;  // the next piece starts on the next call
            return 0;
        default:
            return _procError(kZvFileErrStep);
    }
}
