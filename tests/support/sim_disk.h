// A simulated disk under the board-state layer (PfStateFileHandler): every call that changes
// it is a step a test can cut the power after, and a power cut keeps only what was synced
// (file data as of the file's last fsync, directory entries as of the directory's last fsync).
// Paths are absolute; nodes are never freed.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/pf_state.h"

class SimDisk : public PfStateFileHandler {
public:
    SimDisk() { m_nodes.push_back(Node{true, {}, {}, {}, {}}); }

    // Faults of the save under test: its file syncs or its directory syncs do nothing.
    bool dropFileSyncs = false, dropDirSyncs = false;
    // A read-only file system: nothing can be created, renamed, linked or removed.
    bool readOnly = false;
    // A full disk: every write fails with ENOSPC (names can still be made and removed).
    bool full = false;
    // Called after every call that changes the disk: where the power may go.
    std::function<void(const SimDisk&)> onStep;

    // The disk as it comes back after a power cut now.
    SimDisk AfterPowerCut() const {
        SimDisk d;
        d.m_nodes = m_nodes;
        for (Node& n : d.m_nodes) {
            n.data = n.synced;
            n.entries = n.syncedEntries;
        }
        return d;
    }
    // Everything written so far is on the disk (the state before the test's run).
    void SyncAll() {
        for (Node& n : m_nodes) {
            n.synced = n.data;
            n.syncedEntries = n.entries;
        }
    }
    bool Put(const std::string& path, const std::string& bytes) {
        int fd = Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        Write(fd, bytes.data(), bytes.size());
        return Close(fd) == 0;
    }
    // The file's bytes, or false when there is no such file.
    bool Get(const std::string& path, std::string* bytes) const {
        int n = Find(path);
        if (n < 0 || m_nodes[size_t(n)].dir) return false;
        *bytes = m_nodes[size_t(n)].data;
        return true;
    }
    std::vector<std::string> Names(const std::string& dir) const {
        std::vector<std::string> out;
        int n = Find(dir);
        if (n >= 0)
            for (const auto& e : m_nodes[size_t(n)].entries) out.push_back(e.first);
        return out;
    }

    int Open(const char* path, int flags, mode_t) override {
        int parent;
        std::string leaf;
        int n = Resolve(path, &parent, &leaf);
        if (n < 0) {
            if (errno != ENOENT || parent < 0 || !(flags & O_CREAT)) return -1;
            if (readOnly) return Fail(EROFS);
            n = NewNode(false);
            m_nodes[size_t(parent)].entries[leaf] = n;
            Step();
        } else {
            Node& node = m_nodes[size_t(n)];
            if ((flags & O_CREAT) && (flags & O_EXCL)) return Fail(EEXIST);
            if ((flags & O_DIRECTORY) && !node.dir) return Fail(ENOTDIR);
            if (node.dir && (flags & O_ACCMODE) != O_RDONLY) return Fail(EISDIR);
            if (readOnly && (flags & O_ACCMODE) != O_RDONLY) return Fail(EROFS);
            if ((flags & O_TRUNC) && !node.dir) {
                node.data.clear();
                Step();
            }
        }
        m_fds[m_nextFd] = {n, 0};
        return m_nextFd++;
    }
    ssize_t Read(int fd, void* buffer, size_t bytes) override {
        auto f = m_fds.find(fd);
        if (f == m_fds.end()) return Fail(EBADF);
        const std::string& d = m_nodes[size_t(f->second.node)].data;
        size_t n = f->second.pos < d.size() ? std::min(bytes, d.size() - f->second.pos) : 0;
        memcpy(buffer, d.data() + f->second.pos, n);
        f->second.pos += n;
        return ssize_t(n);
    }
    ssize_t Write(int fd, const void* buffer, size_t bytes) override {
        auto f = m_fds.find(fd);
        if (f == m_fds.end()) return Fail(EBADF);
        if (full && bytes > 0) return Fail(ENOSPC);
        std::string& d = m_nodes[size_t(f->second.node)].data;
        if (d.size() < f->second.pos + bytes) d.resize(f->second.pos + bytes);
        memcpy(&d[f->second.pos], buffer, bytes);
        f->second.pos += bytes;
        Step();
        return ssize_t(bytes);
    }
    int Fsync(int fd) override {
        auto f = m_fds.find(fd);
        if (f == m_fds.end()) return Fail(EBADF);
        Node& n = m_nodes[size_t(f->second.node)];
        if (n.dir && !dropDirSyncs) n.syncedEntries = n.entries;
        if (!n.dir && !dropFileSyncs) n.synced = n.data;
        Step();
        return 0;
    }
    int Close(int fd) override { return m_fds.erase(fd) ? 0 : Fail(EBADF); }
    int Fstat(int fd, struct stat* st) override {
        auto f = m_fds.find(fd);
        if (f == m_fds.end()) return Fail(EBADF);
        StatOf(f->second.node, st);
        return 0;
    }
    int Stat(const char* path, struct stat* st) override {
        int n = Find(path);
        if (n < 0) return -1;
        StatOf(n, st);
        return 0;
    }
    int Mkdir(const char* path, mode_t) override {
        int parent;
        std::string leaf;
        if (Resolve(path, &parent, &leaf) >= 0) return Fail(EEXIST);
        if (parent < 0) return -1;
        if (readOnly) return Fail(EROFS);
        int n = NewNode(true);
        m_nodes[size_t(parent)].entries[leaf] = n;
        Step();
        return 0;
    }
    int Rename(const char* from, const char* to) override {
        int fromParent, toParent;
        std::string fromLeaf, toLeaf;
        int n = Resolve(from, &fromParent, &fromLeaf);
        if (n < 0) return -1;
        int old = Resolve(to, &toParent, &toLeaf);
        if (toParent < 0) return -1;
        if (old >= 0 && m_nodes[size_t(old)].dir) return Fail(EISDIR);
        if (readOnly) return Fail(EROFS);
        m_nodes[size_t(fromParent)].entries.erase(fromLeaf);
        m_nodes[size_t(toParent)].entries[toLeaf] = n;
        Step();
        return 0;
    }
    int Link(const char* from, const char* to) override {
        int fromParent, toParent;
        std::string fromLeaf, toLeaf;
        int n = Resolve(from, &fromParent, &fromLeaf);
        if (n < 0) return -1;
        if (m_nodes[size_t(n)].dir) return Fail(EPERM);
        if (Resolve(to, &toParent, &toLeaf) >= 0) return Fail(EEXIST);
        if (toParent < 0) return -1;
        if (readOnly) return Fail(EROFS);
        m_nodes[size_t(toParent)].entries[toLeaf] = n;
        Step();
        return 0;
    }
    int Unlink(const char* path) override {
        int parent;
        std::string leaf;
        int n = Resolve(path, &parent, &leaf);
        if (n < 0) return -1;
        if (m_nodes[size_t(n)].dir) return Fail(EISDIR);
        if (readOnly) return Fail(EROFS);
        m_nodes[size_t(parent)].entries.erase(leaf);
        Step();
        return 0;
    }

private:
    struct Node {
        bool dir;
        std::string data, synced;
        std::map<std::string, int> entries, syncedEntries;
    };
    struct OpenFile {
        int node;
        size_t pos;
    };

    static int Fail(int e) {
        errno = e;
        return -1;
    }
    int NewNode(bool dir) {
        m_nodes.push_back(Node{dir, {}, {}, {}, {}});
        return int(m_nodes.size() - 1);
    }
    void Step() {
        if (onStep) onStep(*this);
    }
    void StatOf(int n, struct stat* st) const {
        memset(st, 0, sizeof *st);
        st->st_mode = m_nodes[size_t(n)].dir ? S_IFDIR | 0755 : S_IFREG | 0644;
        st->st_size = off_t(m_nodes[size_t(n)].data.size());
    }
    int Find(const std::string& path) const {
        int parent;
        std::string leaf;
        return Resolve(path, &parent, &leaf);
    }
    // The node at an absolute path, its parent directory and last name; -1 with errno when
    // there is none (parent then >= 0 when only the last name is missing).
    int Resolve(const std::string& path, int* parent, std::string* leaf) const {
        *parent = -1;
        leaf->clear();
        if (path.empty() || path[0] != '/') return Fail(ENOENT);
        int at = 0;
        size_t pos = 1;
        while (pos <= path.size()) {
            size_t end = path.find('/', pos);
            if (end == std::string::npos) end = path.size();
            std::string part = path.substr(pos, end - pos);
            pos = end + 1;
            if (part.empty() || part == ".") continue;
            const Node& d = m_nodes[size_t(at)];
            if (!d.dir) return Fail(ENOTDIR);
            *parent = at;
            *leaf = part;
            auto e = d.entries.find(part);
            if (e == d.entries.end()) {
                // Missing in the middle of the path: no parent to create in.
                if (path.find_first_not_of('/', pos) != std::string::npos && pos <= path.size()) *parent = -1;
                return Fail(ENOENT);
            }
            at = e->second;
        }
        return at;
    }

    std::vector<Node> m_nodes;  // 0 is the root; nodes are never freed
    std::map<int, OpenFile> m_fds;
    int m_nextFd = 100;
};

