// ZvFileBase: the request queue, the step executor with its one level of nested steps, and
// the request steps shared by every device.
#include "framework/zv_file.h"

#include <cstring>

#include "framework/zv_error.h"
#include "framework/zv_fifo.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"

// Carries out queued file requests as small resumable steps. Each request goes through _addRequest
// into a list, and _executeMain takes them out oldest first, calling the step of m_current until
// it reports that it is finished. A request step keeps its stage in m_step and starts device steps
// through _nest, which parks the request in m_saved until the device step ends. The busy bit in
// m_status stays set from queueing until the queue has run dry, and the synchronous forms loop on
// it. Any step that fails calls _procError, which also drops every request still waiting.
ZvFileBase::ZvFileBase(const char* assign, const char* file)
    : m_state(0), m_open(0), m_next(nullptr), m_prev(nullptr), m_path(nullptr), m_buffer(nullptr),
      m_bufferHeap(nullptr), m_size(-1), m_resolve(0), m_server(nullptr), m_queue(nullptr), m_queueTail(nullptr),
      m_step(0), m_current(), m_depth(0), m_savedStep(0), m_saved() {
    m_type = ZvTag("FILE");
    if (!assign || !file) {
        m_status |= kZvStatusError;
        return;
    }
    ZvFileServer* server = ZvFileServerGetCurrent();
    if (!server) {
        ZvErrorPrint("File server does not exist.");
        m_status |= kZvStatusError;
        return;
    }
    // A failed resolution leaves m_state at 0, which makes _addRequest refuse requests and
    // _executeMain return at once. The file is registered only after this point.
    m_resolve = server->SetFilename(&m_path, assign, file);
    if (m_resolve == -1) {
        m_status |= kZvStatusError;
        return;
    }
    server->RegisterFile(this);
    m_state = 1;
}

ZvFileBase::~ZvFileBase() {
    if (m_server) m_server->UnRegisterFile(this);
    // Records still waiting belong to this object, so they are freed here without being run.
    _cancelAllRequest();
    if (m_path) ZvHeapFree(m_path, 0);
    _freeBuffer();
}

// Returns the block to the allocator it came from and clears both fields, so a second call does
// nothing. Callers that then allocate with ZvHeapAlloc rely on m_bufferHeap being null afterwards.
void ZvFileBase::_freeBuffer() {
    if (!m_buffer) return;
    if (m_bufferHeap) m_bufferHeap->Free(m_buffer, 0);
    else ZvHeapFree(m_buffer, 0);
    m_buffer = nullptr;
    m_bufferHeap = nullptr;
}

int ZvFileBase::_addRequest(ZvFileStepFunc step, ZvBase* owner, void* buffer, unsigned offset, unsigned size) {
    // A file that never resolved its name never runs a step: fail now rather than stay busy.
    if (m_state == 0) {
        m_status |= kZvStatusError;
        m_error = kZvFileErrOpen;
        return 0;
    }
    // A new request clears the error bit left by an earlier one, so a caller must check for errors
    // before queueing again. m_error keeps its old code.
    m_status = (m_status | kZvStatusBusy) & ~kZvStatusError;
    ZvFileRequest* r = static_cast<ZvFileRequest*>(ZvHeapAlloc(sizeof(ZvFileRequest), 0));
    if (!r) {
        ZvErrorPrint("alloc fail.");
        // Busy was set before the allocation. It may be taken back only if nothing else is queued
        // or running, since otherwise it still speaks for those requests.
        if (!m_queue && m_state != 2) m_status &= ~kZvStatusBusy;
        return 0;
    }
    *r = ZvFileRequest{step, owner, buffer, offset, size, nullptr};
    if (m_queueTail) m_queueTail->next = r;
    else m_queue = r;
    m_queueTail = r;
    return 1;
}

// The queue must not be empty; _executeMain checks that first. The request is copied into
// m_current so that its record can be freed before the step runs, and so that steps can change its
// size and buffer.
void ZvFileBase::_getRequest() {
    ZvFileRequest* r = m_queue;
    m_queue = r->next;
    if (!m_queue) m_queueTail = nullptr;
    m_current = *r;
    m_current.next = nullptr;
    ZvHeapFree(r, 0);
}

void ZvFileBase::_cancelAllRequest() {
    while (m_queue) {
        ZvFileRequest* r = m_queue;
        m_queue = r->next;
        ZvHeapFree(r, 0);
    }
    m_queueTail = nullptr;
}

// Returns 1 so that a step can end with "return _procError(...)" and count as finished. Clearing
// m_depth keeps _executeMain from resuming the outer request after a nested step has failed.
int ZvFileBase::_procError(uint32_t code) {
    m_status |= kZvStatusError;
    m_error = code;
    _cancelAllRequest();
    m_depth = 0;
    return 1;
}

// There is one save slot, so a second level is refused and nothing changes. m_step is saved as it
// stands, which is why request steps set it to their next stage before nesting; otherwise the
// finished stage would run again.
int ZvFileBase::_setNewProc(ZvFileStepFunc step, ZvBase* owner, void* buffer, unsigned offset, unsigned size) {
    if (m_depth != 0) return 0;
    m_savedStep = m_step;
    m_saved = m_current;
    m_step = 0;
    m_current = ZvFileRequest{step, owner, buffer, offset, size, nullptr};
    m_depth = 1;
    return 1;
}

// Callers turn the result round with "? 0 : 1": a started step means the request is not finished,
// while a refused one has already raised its error and ends the request.
int ZvFileBase::_nest(ZvFileStepFunc step, void* buffer, unsigned offset, unsigned size) {
    if (_setNewProc(step, m_current.owner, buffer, offset, size)) return 1;
    _procError(kZvFileErrNest);
    return 0;
}

void ZvFileBase::_executeMain() {
    if (m_state == 0) return;
    // State 2 means that a step had to wait on an earlier pass, so m_current is called again
    // instead of taking a new request.
    bool running = m_state == 2;
    for (;;) {
        if (!running) {
            m_state = 1;
            if (!_checkRequest()) return;
            _getRequest();
            m_status |= kZvStatusBusy;
            m_depth = 0;
            m_step = 0;
        }
        m_state = 2;
        // The depth before the call is compared with the depth after it. Going from 0 to 1 means a
        // step was just nested, staying at 1 with a finished step means the nested step ended, and
        // going from 1 to 0 means _procError ran.
        const int depth = m_depth;
        const unsigned done = (this->*m_current.step)();
        if (done) {
            if (depth == 1 && m_depth == 1) {
                // The nested step is over: the outer request goes on with its next stage.
                m_depth = 0;
                m_step = m_savedStep;
                m_current = m_saved;
                running = true;
                continue;
            }
            // Busy is cleared only with an empty queue, so several queued requests look like one
            // busy period from outside.
            if (!_checkRequest()) m_status &= ~kZvStatusBusy;
            running = false;
            continue;
        }
        // The step returned 0 because it nested another one, not because it has to wait, so the
        // new step runs in this same pass.
        if (m_depth != depth) {
            running = true;
            continue;
        }
        // The step is waiting. m_state stays 2 and m_step is kept, so the next pass carries on at
        // the same stage.
        return;
    }
}

int ZvFileBase::ReadSize() { return _addRequest(&ZvFileBase::_execReadSize, nullptr, nullptr, 0, 0); }
// Only queues the work. The buffer must stay valid until the request is over, because later passes
// write into it.
int ZvFileBase::Read(void* buffer, unsigned offset, unsigned size) {
    return _addRequest(&ZvFileBase::_execRead, nullptr, buffer, offset, size);
}
int ZvFileBase::ReadHeap(ZvHeap* heap, unsigned offset, unsigned size) {
    return _addRequest(&ZvFileBase::_execHeapRead, heap, nullptr, offset, size);
}
int ZvFileBase::Write(void* buffer, unsigned offset, unsigned size) {
    return _addRequest(&ZvFileBase::_execWrite, nullptr, buffer, offset, size);
}

// The FIFO is used on later passes too, so it must outlive the request.
int ZvFileBase::ReadFIFO(ZvFIFO* fifo, unsigned size) {
    return _addRequest(&ZvFileBase::_execFIFORead, fifo, nullptr, 0, size);
}

// Runs everything queued before this request as well, in order. If an earlier request fails, this
// one is cancelled with it and the result is 0.
int ZvFileBase::_queueSynch(ZvFileStepFunc step, ZvBase* owner, void* buffer, unsigned offset, unsigned size) {
    if (!_addRequest(step, owner, buffer, offset, size)) return 0;
    while (m_status & kZvStatusBusy) _executeMain();
    return (m_status & kZvStatusError) ? 0 : 1;
}

int ZvFileBase::ReadSizeSynch() { return _queueSynch(&ZvFileBase::_execReadSizeSynch, nullptr, nullptr, 0, 0); }
int ZvFileBase::ReadSynch(void* buffer, unsigned offset, unsigned size) {
    return _queueSynch(&ZvFileBase::_execReadSynch, nullptr, buffer, offset, size);
}
int ZvFileBase::ReadHeapSynch(ZvHeap* heap, unsigned offset, unsigned size) {
    return _queueSynch(&ZvFileBase::_execHeapReadSynch, heap, nullptr, offset, size);
}
int ZvFileBase::WriteSynch(void* buffer, unsigned offset, unsigned size) {
    return _queueSynch(&ZvFileBase::_execWriteSynch, nullptr, buffer, offset, size);
}

unsigned ZvFileBase::_runSize(ZvFileStepFunc open, ZvFileStepFunc size) {
    switch (m_step) {
        case 0:
            // A size that is already known finishes the request without opening the file.
            if (m_size >= 0) return 1;
            m_step = 1;
            if (!m_open) return _nest(open, nullptr, 0, 0) ? 0 : 1;
            [[fallthrough]];
        case 1:
            m_step = 2;
            if (m_size < 0) return _nest(size, nullptr, 0, 0) ? 0 : 1;
            [[fallthrough]];
        case 2:
            return 1;
        default:
            return _procError(kZvFileErrStep);
    }
}

// Opens the file if needed, sizes it if needed, checks the range, then seeks and reads. Stages
// with nothing to do fall through within the same call. Changes made to m_current here survive
// nesting, because _setNewProc copies it to m_saved and _executeMain restores it.
unsigned ZvFileBase::_runRead(const Stages& s, bool heap) {
    switch (m_step) {
        case 0:
            m_step = 1;
            if (!m_open) return _nest(s.open, nullptr, 0, 0) ? 0 : 1;
            [[fallthrough]];
        case 1:
            m_step = 2;
            if (m_size < 0) return _nest(s.size, nullptr, 0, 0) ? 0 : 1;
            [[fallthrough]];
        case 2: {
            const unsigned fileSize = unsigned(m_size);
            // The offset must lie inside the file. For 4096 bytes, offset 4095 leaves one byte and
            // offset 4096 is an error; an empty file fails even at offset 0.
            if (m_current.offset >= fileSize) {
                ZvErrorPrint("bad seek point.");
                return _procError(kZvFileErrSeek);
            }
            const unsigned left = fileSize - m_current.offset;
            // Size 0 asks for the rest of the file. With 10240 bytes and offset 4096, both size 0
            // and size 8000 become 6144.
            if (m_current.size == 0) {
                m_current.size = left;
            } else if (m_current.size > left) {
                ZvErrorPrint("read request size is too large. limited to file-end.");
                m_current.size = left;
            }
            if (heap) {
                // The block of the previous read is freed here, so a pointer taken from GetBuffer
                // is dead from now on unless it was detached.
                _freeBuffer();
                ZvHeap* h = static_cast<ZvHeap*>(m_current.owner);
                // The block holds the whole file; the data lands at its start.
                m_buffer = h ? h->Alloc(fileSize, 0) : ZvHeapAlloc(fileSize, 0);
                if (!m_buffer) {
                    ZvErrorPrint("File buffer alloc fail.");
                    return _procError(kZvFileErrAlloc);
                }
                m_bufferHeap = h;
                // The read stage takes its target from m_current, so a heap read continues exactly
                // like a read into a caller's buffer.
                m_current.buffer = m_buffer;
            }
            m_step = 3;
            return _nest(s.seek, nullptr, m_current.offset, 0) ? 0 : 1;
        }
        case 3:
            m_step = 4;
            return _nest(s.read, m_current.buffer, m_current.offset, m_current.size) ? 0 : 1;
        case 4:
            return 1;
        default:
            return _procError(kZvFileErrStep);
    }
}

// The open step runs for each write, whatever m_open says. No seek is nested, so the write step
// receives the offset together with the buffer and size.
unsigned ZvFileBase::_runWrite(ZvFileStepFunc open, ZvFileStepFunc write) {
    switch (m_step) {
        case 0:
            m_step = 1;
            return _nest(open, nullptr, 0, 0) ? 0 : 1;
        case 1:
            m_step = 2;
            return _nest(write, m_current.buffer, m_current.offset, m_current.size) ? 0 : 1;
        case 2:
            return 1;
        default:
            return _procError(kZvFileErrStep);
    }
}

unsigned ZvFileBase::_execFIFORead() {
    switch (m_step) {
        case 0:
            m_step = 1;
            if (!m_open) return _nest(&ZvFileBase::_execReadOpenLow, nullptr, 0, 0) ? 0 : 1;
            [[fallthrough]];
        case 1:
            m_step = 2;
            if (m_size < 0) return _nest(&ZvFileBase::_execReadSizeLow, nullptr, 0, 0) ? 0 : 1;
            [[fallthrough]];
        case 2: {
            _freeBuffer();
            // Reads land in whole sectors, so the data area is rounded up to them.
            const uint64_t area = (uint64_t(m_current.size) + 2047) / 2048 * 2048;
            // The sum is kept in 64 bits so that a huge piece size cannot wrap into a small
            // allocation. A size of 3000 gives a 4096-byte area, while 0xFFFFFFFF goes past the
            // limit and ends as an allocation error.
            const uint64_t bytes = sizeof(ZvFileFIFORecord) + area;
            auto* r = bytes <= 0xFFFFFFFFu ? static_cast<ZvFileFIFORecord*>(ZvHeapAlloc(unsigned(bytes), 0)) : nullptr;
            // A piece size of 0 is refused, since pieces of no bytes would never bring the
            // remaining count down.
            if (!r || !m_current.size) {
                if (r) ZvHeapFree(r, 0);
                ZvErrorPrint("File buffer alloc fail.");
                return _procError(kZvFileErrAlloc);
            }
            *r = ZvFileFIFORecord{unsigned(m_size), 0, m_current.size, static_cast<ZvFIFO*>(m_current.owner)};
            // m_buffer owns the record, so the next _freeBuffer releases it. After a FIFO read
            // GetBuffer therefore returns this record, not file contents.
            m_buffer = r;
            m_step = 3;
            return _nest(&ZvFileBase::_execSeekLow, nullptr, 0, 0) ? 0 : 1;
        }
        case 3:
            m_step = 4;
            return _nest(&ZvFileBase::_execFIFOReadLow, m_buffer, 0, 0) ? 0 : 1;
        case 4:
            return 1;
        default:
            return _procError(kZvFileErrStep);
    }
}

unsigned ZvFileBase::_execReadSize() { return _runSize(&ZvFileBase::_execReadOpenLow, &ZvFileBase::_execReadSizeLow); }
unsigned ZvFileBase::_execReadSizeSynch() {
    return _runSize(&ZvFileBase::_execReadOpenSynchLow, &ZvFileBase::_execReadSizeSynchLow);
}

namespace {

// These pointers name virtual functions, so a call through them reaches the override of the actual
// device.
const ZvFileBase::Stages kStages = {&ZvFileBase::_execReadOpenLow, &ZvFileBase::_execReadSizeLow,
                                    &ZvFileBase::_execSeekLow, &ZvFileBase::_execReadLow};
const ZvFileBase::Stages kSynchStages = {&ZvFileBase::_execReadOpenSynchLow, &ZvFileBase::_execReadSizeSynchLow,
                                         &ZvFileBase::_execSeekSynchLow, &ZvFileBase::_execReadSynchLow};

}  // namespace

unsigned ZvFileBase::_execRead() { return _runRead(kStages, false); }
unsigned ZvFileBase::_execHeapRead() { return _runRead(kStages, true); }
unsigned ZvFileBase::_execReadSynch() { return _runRead(kSynchStages, false); }
unsigned ZvFileBase::_execHeapReadSynch() { return _runRead(kSynchStages, true); }
unsigned ZvFileBase::_execWrite() { return _runWrite(&ZvFileBase::_execWriteOpenLow, &ZvFileBase::_execWriteLow); }
unsigned ZvFileBase::_execWriteSynch() {
    return _runWrite(&ZvFileBase::_execWriteOpenSynchLow, &ZvFileBase::_execWriteSynchLow);
}
