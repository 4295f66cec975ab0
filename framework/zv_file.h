// File objects: requests queued on a file and carried out in small steps, one pass per frame
// by the file server (or in a loop by the synchronous forms). ZvFileBase holds the queue and
// the step machine; ZvStdFile and ZvAqsFile are its devices; ZvFile is the facade the rest
// of the system uses.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/zv_base.h"

class ZvFileServer;
class ZvFileBase;
class ZvHeap;
class ZvFIFO;

// Error codes of a file's error-code word.
constexpr uint32_t kZvFileErrStep = 1;    // unknown step counter
constexpr uint32_t kZvFileErrNest = 3;    // a nested step while one runs
constexpr uint32_t kZvFileErrAlloc = 4;   // read buffer
constexpr uint32_t kZvFileErrOpen = 10;
constexpr uint32_t kZvFileErrSize = 11;
constexpr uint32_t kZvFileErrRead = 12;
constexpr uint32_t kZvFileErrSeek = 13;

// A step: nonzero when finished, 0 when it must be called again.
typedef unsigned (ZvFileBase::*ZvFileStepFunc)();

struct ZvFileRequest {
    ZvFileStepFunc step;
    ZvBase* owner;  // the ZvHeap of a heap read, the ZvFIFO of a FIFO read, else null
    void* buffer;
    unsigned offset;
    unsigned size;
    ZvFileRequest* next;
};

// The device's buffer during a FIFO read: the piece in flight and what is left, then the
// data area (the request's piece size, rounded up to whole sectors).
struct ZvFileFIFORecord {
    unsigned remaining;
    unsigned length;    // of the current piece
    unsigned maxPiece;  // the request's size
    ZvFIFO* fifo;
    uint8_t* Data() { return reinterpret_cast<uint8_t*>(this + 1); }
};

class ZvFileBase : public ZvBase {
public:
    ZvFileBase(const char* assign, const char* file);
    ~ZvFileBase() override;

    // Queued requests: 1, or 0 when the request record cannot be had ("alloc fail.").
    int ReadSize();
    int Read(void* buffer, unsigned offset, unsigned size);
    int ReadHeap(ZvHeap* heap, unsigned offset, unsigned size);
    int Write(void* buffer, unsigned offset, unsigned size);
    // Streams the whole file into the FIFO in pieces of at most `size` bytes, as the FIFO
    // has room.
    int ReadFIFO(ZvFIFO* fifo, unsigned size);
    // Synchronous requests: run the step machine until the queue is empty; 1 without error.
    int ReadSizeSynch();
    int ReadSynch(void* buffer, unsigned offset, unsigned size);
    int ReadHeapSynch(ZvHeap* heap, unsigned offset, unsigned size);
    int WriteSynch(void* buffer, unsigned offset, unsigned size);

    // The step executor: runs steps until one has to wait.
    void _executeMain();
    int _procError(uint32_t code);
    int _setNewProc(ZvFileStepFunc step, ZvBase* owner, void* buffer, unsigned offset, unsigned size);
    int _addRequest(ZvFileStepFunc step, ZvBase* owner, void* buffer, unsigned offset, unsigned size);
    int _checkRequest() const { return m_queue != nullptr; }
    void _getRequest();
    void _cancelAllRequest();

    // Device operations, each a step of its own (1 finished, 0 call again).
    virtual unsigned _closeFile() = 0;
    virtual unsigned _execReadOpenLow() = 0;
    virtual unsigned _execWriteOpenLow() = 0;
    virtual unsigned _execReadSizeLow() = 0;
    virtual unsigned _execReadLow() = 0;
    virtual unsigned _execWriteLow() = 0;
    virtual unsigned _execFIFOReadLow() = 0;
    virtual unsigned _execSeekLow() = 0;
    virtual unsigned _execReadOpenSynchLow() = 0;
    virtual unsigned _execWriteOpenSynchLow() = 0;
    virtual unsigned _execReadSizeSynchLow() = 0;
    virtual unsigned _execReadSynchLow() = 0;
    virtual unsigned _execWriteSynchLow() = 0;
    virtual unsigned _execSeekSynchLow() = 0;

    // Request steps.
    unsigned _execReadSize();
    unsigned _execRead();
    unsigned _execHeapRead();
    unsigned _execWrite();
    unsigned _execFIFORead();
    unsigned _execReadSizeSynch();
    unsigned _execReadSynch();
    unsigned _execHeapReadSynch();
    unsigned _execWriteSynch();

    int32_t GetSize() const { return m_size; }
    void* GetBuffer() const { return m_buffer; }

    uint16_t m_state;  // 0 unusable, 1 idle, 2 running a request
    uint16_t m_open;   // a middleware handle is held
    ZvFileBase* m_next;
    ZvFileBase* m_prev;
    char* m_path;      // device path from the server's name resolution
    void* m_buffer;    // block of the last heap read, owned
    ZvHeap* m_bufferHeap;  // where m_buffer came from (null: ZvHeapAlloc)
    int32_t m_size;    // -1 while unknown
    int m_resolve;     // result of the name resolution
    ZvFileServer* m_server;
    ZvFileRequest* m_queue;  // oldest first
    ZvFileRequest* m_queueTail;
    int m_step;
    ZvFileRequest m_current;
    int m_depth;
    int m_savedStep;
    ZvFileRequest m_saved;

    // Shared stages of the request steps.
    struct Stages {
        ZvFileStepFunc open, size, seek, read;
    };
protected:
    unsigned _runRead(const Stages& s, bool heap);
    unsigned _runSize(ZvFileStepFunc open, ZvFileStepFunc size);
    unsigned _runWrite(ZvFileStepFunc open, ZvFileStepFunc write);
    int _queueSynch(ZvFileStepFunc step, ZvBase* owner, void* buffer, unsigned offset, unsigned size);
    void _freeBuffer();
    // Starts a nested low step, raising error 3 when one already runs; 1 when started.
    int _nest(ZvFileStepFunc step, void* buffer, unsigned offset, unsigned size);
};

class ZvFile {
public:
    ZvFile(const char* assign, const char* file, void* param);
    virtual ~ZvFile();
    ZvFile(const ZvFile&) = delete;
    ZvFile& operator=(const ZvFile&) = delete;

    int ReadSize();
    int Read(void* buffer, unsigned offset, unsigned size);
    int ReadHeap(ZvHeap* heap, unsigned offset, unsigned size);
    int Write(void* buffer, unsigned offset, unsigned size);
    int ReadFIFO(ZvFIFO* fifo, unsigned size);
    int ReadSizeSynch();
    int ReadSynch(void* buffer, unsigned offset, unsigned size);
    int ReadHeapSynch(ZvHeap* heap, unsigned offset, unsigned size);
    int WriteSynch(void* buffer, unsigned offset, unsigned size);
    unsigned GetSize() const;
    void* GetBuffer() const;
    // Hands the block read to the caller (who frees it with ZvHeapFree, or the heap it came
    // from): the file no longer frees it when deleted. None while no block is held.
    void* DetachBuffer();
    int CheckError();

    std::unique_ptr<ZvFileBase> m_device;
    int m_access;
    int m_error;
};
