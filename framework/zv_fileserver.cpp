// The file server singleton: assigns, name resolution and the per-frame pass over files.
#include "framework/zv_fileserver.h"

#include <cstring>
#include <memory>

#include "framework/zv_error.h"
#include "framework/zv_file.h"
#include "framework/zv_heap.h"

namespace {

// Resolves assign names such as "data+" into device paths and keeps the list of file objects that
// are advanced together. One global ZvFileServer, created by ZvFileServerInit, holds both the
// assign records and the registered files as linked lists. The forwarding functions at the end
// reach it through Current() and, without a server, print an error and return 0, or -1 for name
// creation. Names are reduced to upper-case keys before the table is searched, so an Assign must
// come before any SetFilename that uses its name. Resolved names are new heap strings that pass to
// the caller.
std::unique_ptr<ZvFileServer> g_fileServer;

// Accepted device codes, closed by the end marker.
const int kDeviceCodes[] = {kZvfsDeviceHost, kZvfsDeviceMemory, 6};
// KnownDevice stops at this value, so a new device code goes in front of it in the table and can
// never be 6 itself.
constexpr int kDeviceEnd = 6;

bool KnownDevice(int device) {
    for (const int* d = kDeviceCodes; *d != kDeviceEnd; ++d)
        if (*d == device) return true;
    return false;
}

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// True when a component of the path (split at either slash) is "..".
bool Climbs(const char* path) {
    for (const char* p = path; *p;) {
        const char* e = p;
        while (*e && !IsSlash(*e)) ++e;
        // Only a component of exactly two dots counts: "a/../b" and "a\\.." climb, while "a..b"
        // and "..." do not.
        if (e - p == 2 && p[0] == '.' && p[1] == '.') return true;
        p = *e ? e + 1 : e;
    }
    return false;
}

// Writes no terminator and returns the position after the last character, so the caller must end
// the string or append to it.
char* CopySlashed(char* out, const char* text) {
    for (; *text; ++text) *out++ = *text == '\\' ? '/' : *text;
    return out;
}

// ZvHeapAlloc takes a 32-bit size; a larger request yields null here instead of being cut to a
// small block by the cast.
char* HeapString(size_t bytes) {
    return bytes <= 0xFFFFFFFFu ? static_cast<char*>(ZvHeapAlloc(unsigned(bytes), 0)) : nullptr;
}

}  // namespace

ZvFileServer::ZvFileServer() : m_files(nullptr), m_assigns(nullptr), m_rofsKey(nullptr) { m_type = ZvTag("FLSV"); }

ZvFileServer::~ZvFileServer() {
    while (m_assigns) {
        AssignRecord* a = m_assigns;
        m_assigns = a->next;
        if (a->access == kZvfsAccessRofs) ZvErrorPrint("ZvFileServer::~ZvFileServer(): ROFS is not support yet...");
        ZvHeapFree(a, 0);
    }
    if (m_rofsKey) ZvHeapFree(m_rofsKey, 0);
    // Files still registered lose their server instead of keeping a pointer to freed memory.
    while (m_files) {
        // The successor is taken before the links are cleared, otherwise the walk would end at the
        // first file.
        ZvFileBase* f = m_files;
        m_files = f->m_next;
        f->m_next = f->m_prev = nullptr;
        f->m_server = nullptr;
    }
}

int ZvFileServer::_makeAssignLetter(char* out, const char* text) {
    int n = 0;
    for (; text[n] && n < kZvfsAssignNameMax; ++n) {
        char c = text[n];
        out[n] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    // The "+" is dropped only when it ends the text: "data+" gives "DATA" and 4. Text cut at 16
    // characters keeps a "+" in its last place. The terminator is written after this test, so
    // `out` and `text` may be the same buffer, as in SetFilename.
    if (n && out[n - 1] == '+' && !text[n]) --n;
    out[n] = 0;
    return n;
}

int ZvFileServer::MakeAssignLetter(char* out, const char* text) { return out && text ? _makeAssignLetter(out, text) : 0; }

// Compares exactly, so `key` must already have gone through _makeAssignLetter. `link` receives the
// address of the pointer that leads to the record, or of the null pointer at the list's end when
// there is none. Writing through it replaces, removes or appends without a special case for the
// head.
ZvFileServer::AssignRecord* ZvFileServer::_find(const char* key, AssignRecord*** link) {
    AssignRecord** l = &m_assigns;
    for (; *l; l = &(*l)->next) {
        if (strcmp((*l)->key, key) == 0) break;
    }
    if (link) *link = l;
    return *l;
}

bool ZvFileServer::_tooLong(const char* name) {
    if (strlen(name) <= size_t(kZvfsAssignNameMax)) return false;
    ZvErrorPrint("assign letter is too long.");
    return true;
}

int ZvFileServer::Assign(const char* name, int device, const char* root, int access) {
    if (!name) name = "";
    if (!root) root = "";
    // Checked before the key is made, because _makeAssignLetter would cut a longer name silently
    // and two long names could then share a key.
    if (_tooLong(name)) return 0;
    const size_t len = strlen(name);
    if (len == 0 || name[len - 1] != '+') {
        ZvErrorPrint("Illegal letter delimitation.");
        return 0;
    }
    char key[kZvfsAssignKeyBytes];
    _makeAssignLetter(key, name);
    if (!KnownDevice(device)) {
        ZvErrorPrint("illegal device type.");
        return 0;
    }
    const size_t keyLen = strlen(key), rootLen = strlen(root);
    // Record, key and root share one block, so a single ZvHeapFree releases all three. The 2 extra
    // bytes are the two terminators.
    AssignRecord* a = static_cast<AssignRecord*>(ZvHeapAlloc(unsigned(sizeof(AssignRecord) + keyLen + rootLen + 2), 0));
    if (!a) {
        ZvErrorPrint("assign allocation error.");
        return 0;
    }
    a->next = nullptr;
    a->key = reinterpret_cast<char*>(a + 1);
    a->root = a->key + keyLen + 1;
    a->device = device;
    a->access = access;
    memcpy(a->key, key, keyLen + 1);
    // A memory device keeps an empty root, whatever was passed, unless its access type is ROFS.
    if (device == kZvfsDeviceMemory && access != kZvfsAccessRofs) {
        a->root[0] = 0;
    } else {
        char* e = CopySlashed(a->root, root);
        // One trailing slash is dropped because _copyDirName supplies the separator:
        // "disc\\data\\" is stored as "disc/data", and "/" as the empty string.
        if (e > a->root && e[-1] == '/') --e;
        *e = 0;
    }
    AssignRecord** link;
    if (AssignRecord* old = _find(key, &link)) {
        ZvErrorPrint("assign already exists, replacing.");
        // The new record takes over the old one's place in the list, and the old one is freed only
        // after nothing points to it.
        a->next = old->next;
        *link = a;
        if (old->access == kZvfsAccessRofs) ZvErrorPrint("ZvFileServer::Assign(): ROFS is not support yet...");
        if (access == kZvfsAccessRofs) ZvErrorPrint("ZvFileServer::Assign(): ROFS is not support yet...");
        ZvHeapFree(old, 0);
    } else {
        *link = a;
        if (access == kZvfsAccessRofs) ZvErrorPrint("ZvFileServer::Assign(): ROFS is not support yet...");
    }
    ZvLogPrint("assigned: %s as %s.", key, device == kZvfsDeviceMemory ? "ZVFS_DEVICE_MEMORY" : "ZVFS_DEVICE_HOST");
    return 1;
}

int ZvFileServer::Unassign(const char* name) {
    if (!name || _tooLong(name)) return 0;
    char key[kZvfsAssignKeyBytes];
    _makeAssignLetter(key, name);
    AssignRecord** link;
    AssignRecord* a = _find(key, &link);
    if (!a) {
        ZvErrorPrint("assign is not found.");
        return 0;
    }
    *link = a->next;
    ZvLogPrint("unassigned: %s as %s.", a->key, a->root);
    if (a->access == kZvfsAccessRofs) ZvErrorPrint("ZvFileServer::Unassign(): ROFS is not support yet...");
    ZvHeapFree(a, 0);
    return 1;
}

// Appends a directory to `out` with forward slashes and a closing "/", without a terminator. When
// rooted, a separator is put in front if `dir` has none, so "snd\\bgm" becomes "/snd/bgm/" and an
// empty `dir` becomes "/". When not rooted, one leading slash is skipped and an empty `dir` adds
// nothing.
char* ZvFileServer::_copyDirName(char* out, const char* dir, bool rooted) {
    if (rooted) {
        if (!IsSlash(dir[0])) *out++ = '/';
    } else if (IsSlash(dir[0])) {
        ++dir;
    }
    if (!*dir) return out;
    out = CopySlashed(out, dir);
    if (out[-1] != '/') *out++ = '/';
    return out;
}

int ZvFileServer::SetFilename(char** out, const char* assign, const char* file) {
    if (!out) return -1;
    *out = nullptr;
    if (!assign) assign = "";
    if (!file) file = "";
    int n = 0;
    while (n <= kZvfsAssignNameMax && assign[n] && assign[n] != '+') ++n;
    // The scan covers at most 17 characters. Text with neither a "+" nor its end among them, such
    // as a plain path of 17 characters, returns -1 without a message.
    if (n > kZvfsAssignNameMax) return -1;
    if (assign[n] != '+') {
        // A plain path: rooted at "/", slashes made forward, a "/" before the file name.
        char* s = HeapString(strlen(assign) + strlen(file) + 3);
        if (!s) {
            ZvErrorPrint("Filename allocation fail.");
            return -1;
        }
        // With "host\\data" and "a.bin" this builds "/host/data/a.bin"; with an empty assign it
        // gives "/a.bin". The 3 spare bytes are the leading slash, the joining slash and the
        // terminator. Something has been written before p[-1] is read, since an empty assign gets
        // the leading slash.
        char* p = s;
        if (!IsSlash(assign[0])) *p++ = '/';
        p = CopySlashed(p, assign);
        if (p[-1] != '/') *p++ = '/';
        strcpy(p, file);
        *out = s;
        return 0;
    }
    char key[kZvfsAssignKeyBytes];
    memcpy(key, assign, size_t(n));
    key[n] = 0;
    _makeAssignLetter(key, key);
    const AssignRecord* a = _find(key, nullptr);
    if (!a) {
        ZvErrorPrint("Assign is not found.");
        return -1;
    }
    // Whatever follows the "+" is a directory below the root: for "data+snd" it is "snd".
    const char* sub = assign + n + 1;
    // Names reach only what lies below their assign's root.
    if (Climbs(sub) || Climbs(file)) {
        ZvErrorPrint("file name climbs out of its assign.");
        return -1;
    }
    const size_t need = a->access == kZvfsAccessRofs ? strlen(a->key) + strlen(file) + 3
                                                     : strlen(a->root) + strlen(sub) + strlen(file) + 3;
    char* s = HeapString(need);
    if (!s) {
        ZvErrorPrint("Filename allocation fail.");
        return -1;
    }
    // A ROFS name is the key, a colon and the file name; the directory after the "+" is left out.
    // "disc+sub" with "a.bin" gives "DISC:a.bin".
    if (a->access == kZvfsAccessRofs) {
        char* p = stpcpy(s, a->key);
        *p++ = ':';
        strcpy(p, file);
        *out = s;
        return a->device;
    }
    // Only the sound middleware's access type with an empty root gets a relative name here; in the
    // other cases _copyDirName puts a slash after the root.
    const bool rooted = !((a->access == kZvfsAccessAqs || a->access == kZvfsAccessRofs) &&
                          (a->root[0] == 0 || a->device == kZvfsDeviceMemory));
    char* p = _copyDirName(stpcpy(s, a->root), sub, rooted);
    strcpy(p, file);
    // The middleware takes a leading "LX:" as its host device and reads the path behind it.
    const char* body = strncmp(s, "LX:", 3) == 0 ? s + 3 : s;
    // The earlier check saw the parts before they were joined and with any "LX:" still in front.
    // For a sub-directory "LX:.." and file "x" the component "LX:.." passed there, but the body
    // "../x" is caught here.
    if (!rooted && (IsSlash(body[0]) || Climbs(body))) {
        // Without a root the name is relative; a leading slash would leave the assign.
        ZvHeapFree(s, 0);
        ZvErrorPrint("file name climbs out of its assign.");
        return -1;
    }
    *out = s;
    return a->device;
}

// A null key just clears the stored one. The result is 1 even when the copy could not be
// allocated, in which case no key is kept.
int ZvFileServer::SetRofsScrambleKey(const char* key) {
    if (m_rofsKey) ZvHeapFree(m_rofsKey, 0);
    m_rofsKey = nullptr;
    if (key && (m_rofsKey = HeapString(strlen(key) + 1))) strcpy(m_rofsKey, key);
    return 1;
}

const ZvFileServer::AssignRecord* ZvFileServer::_lookup(const char* name) {
    if (!name || _tooLong(name)) return nullptr;
    char key[kZvfsAssignKeyBytes];
    _makeAssignLetter(key, name);
    const AssignRecord* a = _find(key, nullptr);
    if (!a) ZvErrorPrint("assign is not found.");
    return a;
}

// Apart from the ROFS message this only confirms that the assign exists.
int ZvFileServer::VolumeChange(const char* name) {
    const AssignRecord* a = _lookup(name);
    if (!a) return 0;
    if (a->access == kZvfsAccessRofs) ZvErrorPrint("ZvFileServer::VolumeChange(): ROFS is not support yet...");
    return 1;
}

int ZvFileServer::_rofsOnly(const char* name, const char* rofsText, const char* otherText) {
    const AssignRecord* a = _lookup(name);
    if (!a) return 0;
    // The text goes through "%s" so that it is never read as a format string.
    ZvErrorPrint("%s", a->access == kZvfsAccessRofs ? rofsText : otherText);
    return a->access == kZvfsAccessRofs ? 1 : 0;
}

int ZvFileServer::DirectoryGet(const char* name, void*, void*, void*) {
    return _rofsOnly(name, "ZvFileServer::DirectoryGet(): ROFS is not support yet...", "not rofs letter..");
}

int ZvFileServer::DirectorySet(const char* name, void*) {
    return _rofsOnly(name, "ZvFileServer::DirectorySet(): ROFS is not support yet...", "not rofs letter.");
}

int ZvFileServer::GetAccessType(const char* key) {
    if (!key || _tooLong(key)) return 0;
    char k[kZvfsAssignKeyBytes];
    _makeAssignLetter(k, key);
    const AssignRecord* a = _find(k, nullptr);
    // 0 is also kZvfsAccessStd, so the result cannot tell an unknown key from an assign with
    // standard access. Unlike _lookup, a miss prints nothing.
    return a ? a->access : 0;
}

int ZvFileServer::Execute() {
    // The next link is read after the file's own pass, so the file must still exist when
    // _executeMain returns.
    for (ZvFileBase* f = m_files; f; f = f->m_next) f->_executeMain();
    return 1;
}

int ZvFileServer::CloseAnyFile() {
    for (ZvFileBase* f = m_files; f; f = f->m_next) {
        // Busy files are skipped so that a handle is not closed under a running operation. The
        // walk goes on until some _closeFile returns 1.
        if (f->m_status & kZvStatusBusy) continue;
        if (f->_closeFile()) return 1;
    }
    return 0;
}

void ZvFileServer::RegisterFile(ZvFileBase* file) {
    if (!file) return;
    file->m_prev = nullptr;
    file->m_next = m_files;
    if (m_files) m_files->m_prev = file;
    m_files = file;
    file->m_server = this;
}

void ZvFileServer::UnRegisterFile(ZvFileBase* file) {
    // A file that belongs to another server, or was already unregistered and so has a null
    // m_server, is left alone; its links would otherwise corrupt this list.
    if (!file || file->m_server != this) return;
    if (file->m_prev) file->m_prev->m_next = file->m_next;
    else m_files = file->m_next;
    if (file->m_next) file->m_next->m_prev = file->m_prev;
    file->m_next = file->m_prev = nullptr;
    file->m_server = nullptr;
}

int ZvFileServerInitLibrary() {
    // Assigning null destroys a server that still exists, along with its assigns.
    g_fileServer = nullptr;
    return 1;
}

int ZvFileServerFinishLibrary() { return 1; }

int ZvFileServerInit() {
    if (g_fileServer) {
        ZvErrorPrint("fileserver already exists.");
        return 0;
    }
    g_fileServer = std::make_unique<ZvFileServer>();
    return 1;
}

int ZvFileServerFinish() {
    g_fileServer.reset();
    return 1;
}

// Returns null without a message when there is no server, unlike Current(), so it suits callers
// that merely ask.
ZvFileServer* ZvFileServerGetCurrent() { return g_fileServer.get(); }

namespace {

ZvFileServer* Current() {
    if (!g_fileServer) ZvErrorPrint("fileserver does not exist.");
    return g_fileServer.get();
}

}  // namespace

int ZvFileServerExecute() {
    ZvFileServer* s = Current();
    return s ? s->Execute() : 0;
}

int ZvFileServerAssign(const char* name, int device, const char* root, int access) {
    ZvFileServer* s = Current();
    return s ? s->Assign(name, device, root, access) : 0;
}

int ZvFileServerUnassign(const char* name) {
    ZvFileServer* s = Current();
    return s ? s->Unassign(name) : 0;
}

int ZvFileServerCreateDirectName(char** out, const char* assign, const char* file) {
    ZvFileServer* s = Current();
    if (!s) {
        // Keeps SetFilename's promise that *out is null on failure.
        if (out) *out = nullptr;
        return -1;
    }
    return s->SetFilename(out, assign, file);
}

int ZvFileServerVolumeChange(const char* name) {
    ZvFileServer* s = Current();
    return s ? s->VolumeChange(name) : 0;
}

int ZvFileServerDirectoryGet(const char* name, void* a, void* b, void* c) {
    ZvFileServer* s = Current();
    return s ? s->DirectoryGet(name, a, b, c) : 0;
}

int ZvFileServerDirectorySet(const char* name, void* a) {
    ZvFileServer* s = Current();
    return s ? s->DirectorySet(name, a) : 0;
}

int ZvFileServerSetRofsScrambleKey(const char* key) {
    ZvFileServer* s = Current();
    return s ? s->SetRofsScrambleKey(key) : 0;
}
