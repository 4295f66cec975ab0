// ZvFile: picks the device class from the access type of the name's assign and forwards.
#include <cstring>

#include "framework/zv_error.h"
#include "framework/zv_file.h"
#include "framework/zv_file_aqs.h"
#include "framework/zv_file_std.h"
#include "framework/zv_fileserver.h"

// Chooses one device object by the part of the assign name before the "+" and passes each request
// on to it. If no device could be made, requests return 0 and CheckError reports failure. Each
// request first clears m_error, but the device keeps its own error bit, which CheckError reads
// again.
ZvFile::ZvFile(const char* assign, const char* file, void* param) : m_access(0), m_error(0) {
    ZvFileServer* server = ZvFileServerGetCurrent();
    if (!server) {
        ZvErrorPrint("File server does not exist.");
        m_error = 1;
        return;
    }
    if (!assign) assign = "";
    char letter[kZvfsAssignKeyBytes + 1];
    int n = 0;
    // At most 16 characters stand before the "+"; the 17th ends the copy.
    while (n <= kZvfsAssignNameMax && assign[n] && assign[n] != '+') {
        letter[n] = assign[n];
        ++n;
    }
    if (n > kZvfsAssignNameMax) {
        ZvErrorPrint("Device letter is too long.");
        m_error = 1;
        return;
    }
    letter[n] = 0;
    // For "abc+dir" the letter is "abc", and its key decides the access type. The device still
    // gets the full assign string, not just the letter.
    if (assign[n] == '+') {
        char key[kZvfsAssignKeyBytes];
        server->MakeAssignLetter(key, letter);
        m_access = server->GetAccessType(key);
    } else {
        ZvErrorPrint("caution: no device name.");
        m_access = 0;
    }
    if (m_access == kZvfsAccessAqs) m_device = std::make_unique<ZvAqsFile>(assign, file, nullptr);
    else if (m_access == kZvfsAccessRofs) m_device = std::make_unique<ZvAqsFile>(assign, file, param);
    else m_device = std::make_unique<ZvStdFile>(assign, file);
    // A device that failed to set up is kept, so its error bit stays readable after a request has
    // cleared m_error.
    if (!m_device || (m_device->m_status & kZvStatusError)) {
        ZvErrorPrint("Creating ZvFile was failed.");
        m_error = 1;
    }
}

ZvFile::~ZvFile() = default;

int ZvFile::ReadSize() {
    m_error = 0;
    return m_device ? m_device->ReadSize() : 0;
}
int ZvFile::Read(void* buffer, unsigned offset, unsigned size) {
    m_error = 0;
    return m_device ? m_device->Read(buffer, offset, size) : 0;
}
int ZvFile::ReadHeap(ZvHeap* heap, unsigned offset, unsigned size) {
    m_error = 0;
    return m_device ? m_device->ReadHeap(heap, offset, size) : 0;
}
int ZvFile::Write(void* buffer, unsigned offset, unsigned size) {
    m_error = 0;
    return m_device ? m_device->Write(buffer, offset, size) : 0;
}
int ZvFile::ReadFIFO(ZvFIFO* fifo, unsigned size) {
    m_error = 0;
    return m_device ? m_device->ReadFIFO(fifo, size) : 0;
}
int ZvFile::ReadSizeSynch() {
    m_error = 0;
    return m_device ? m_device->ReadSizeSynch() : 0;
}
int ZvFile::ReadSynch(void* buffer, unsigned offset, unsigned size) {
    m_error = 0;
    return m_device ? m_device->ReadSynch(buffer, offset, size) : 0;
}
int ZvFile::ReadHeapSynch(ZvHeap* heap, unsigned offset, unsigned size) {
    m_error = 0;
    return m_device ? m_device->ReadHeapSynch(heap, offset, size) : 0;
}
int ZvFile::WriteSynch(void* buffer, unsigned offset, unsigned size) {
    m_error = 0;
    return m_device ? m_device->WriteSynch(buffer, offset, size) : 0;
}

// An unknown size (-1) and an empty file both give 0, so 0 does not prove that the size has been
// read.
unsigned ZvFile::GetSize() const { return m_device && m_device->m_size > 0 ? unsigned(m_device->m_size) : 0; }
void* ZvFile::GetBuffer() const { return m_device ? m_device->m_buffer : nullptr; }
// Call this only when no request is running: a heap read still writes into the block, and a FIFO
// read keeps its working record there. The heap is forgotten too, so the caller must remember
// which one was passed to the read.
void* ZvFile::DetachBuffer() {
    if (!m_device) return nullptr;
    void* b = m_device->m_buffer;
    m_device->m_buffer = nullptr;
    m_device->m_bufferHeap = nullptr;
    return b;
}

// Once seen, a device error stays in m_error until the next request on this object clears it.
int ZvFile::CheckError() {
    if (m_device && (m_device->m_status & kZvStatusError)) m_error = 1;
    return m_error || !m_device;
}
