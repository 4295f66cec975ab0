// Stream-file device: opens for reading, sizes, seeks and reads in one block.
#include "framework/zv_file_std.h"

#include <climits>

#include "framework/zv_error.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "platform/pf_file.h"

namespace {

const char* PathOf(const ZvStdFile* f) { return f->m_stdPath ? f->m_stdPath : f->m_path ? f->m_path : ""; }

}  // namespace

ZvStdFile::ZvStdFile(const char* assign, const char* file)
    : ZvFileBase(assign, file), m_stream(nullptr), m_stdPath(nullptr), m_openSize(-1) {
    if (m_state != 0 && m_server) m_server->SetFilename(&m_stdPath, assign, file);
}

ZvStdFile::~ZvStdFile() {
    _closeFile();
    if (m_stdPath) ZvHeapFree(m_stdPath, 0);
}

unsigned ZvStdFile::_closeFile() {
    if (!m_stream) return 0;
    if (fclose(m_stream) != 0) {
        m_stream = nullptr;  // the stream is gone whatever fclose said
        ZvErrorPrint("File close error.");
        return 0;
    }
    m_stream = nullptr;
    ZvLogPrint("ZVFS: Close");
    return 1;
}

unsigned ZvStdFile::_execReadOpenLow() {
    if (m_stream) return 1;
    const char* path = PathOf(this);
    ZvErrorPrint("[%s]", path);
    PfOpenedFile opened;
    m_stream = PfFileOpenStream(path, O_RDONLY, &opened);
    if (!m_stream) {
        // A missing file is only logged (callers probe); one that is there but cannot be read
        // as a file (a FIFO would block the frame for ever) is said.
        if (opened.wrongKind) ZvErrorPrint("ZVFS: %s is %s; not read.", path, opened.why);
        ZvLogPrint("ZVFS: Read open error %s (%d)", path, 0);
        return _procError(kZvFileErrOpen);
    }
    if (m_openSize < 0) m_openSize = opened.size;
    return 1;
}

unsigned ZvStdFile::_execReadSizeLow() {
    if (m_size >= 0) return 1;
    // The size the open read, once: a file growing under the read does not move it.
    if (m_openSize < 0 || m_openSize > INT32_MAX) return _procError(kZvFileErrSize);
    m_size = int32_t(m_openSize);
    ZvLogPrint("ZVFS: Get size of %s = %d.", PathOf(this), int(m_size));
    return 1;
}

unsigned ZvStdFile::_execReadLow() {
    const size_t got = fread(m_current.buffer, 1, m_current.size, m_stream);
    if (got != m_current.size) {
        // A file cut under the read: fewer bytes than asked is a failure, not stale data.
        clearerr(m_stream);
        ZvErrorPrint("ZVFS: Read error on %s (%d of %d byte).", PathOf(this), int(got), int(m_current.size));
        return _procError(kZvFileErrRead);
    }
    ZvLogPrint("ZVFS: Read %d byte on %s.", int(m_current.size), PathOf(this));
    return 1;
}

unsigned ZvStdFile::_execSeekLow() {
    if (fseek(m_stream, long(m_current.offset), SEEK_SET) != 0) return _procError(kZvFileErrSeek);
    ZvLogPrint("ZVFS: Seek at %d on %s.", int(m_current.offset), PathOf(this));
    return 1;
}

unsigned ZvStdFile::_execWriteOpenLow() {
    ZvErrorPrint("ZvStdFile::_execWriteOpenLow(): not yet...");
    return 1;
}

unsigned ZvStdFile::_execWriteLow() {
    ZvErrorPrint("ZvStdFile::_execWriteLow(): not yet...");
    return 1;
}

unsigned ZvStdFile::_execFIFOReadLow() {
    ZvErrorPrint("ZvStdFile::_execFIFOReadLow(): not yet...");
    return 1;
}
