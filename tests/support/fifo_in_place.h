// A FIFO standing where a program expects a file, for tests that show an open never blocks on
// it. A watchdog gives the FIFO its other end after a while, so an open that does block ends
// (too late, which the test sees) instead of hanging the test binary.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class FifoInPlace {
public:
    explicit FifoInPlace(std::string path, int releaseAfterMs = 3000) : m_path(std::move(path)) {
        unlink(m_path.c_str());
        m_ok = mkfifo(m_path.c_str(), 0644) == 0;
        if (m_ok) m_watchdog = std::thread([this, releaseAfterMs] { Watch(releaseAfterMs); });
    }
    ~FifoInPlace() {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_watchdog.joinable()) m_watchdog.join();
        unlink(m_path.c_str());
    }
    FifoInPlace(const FifoInPlace&) = delete;
    FifoInPlace& operator=(const FifoInPlace&) = delete;

    bool ok() const { return m_ok; }
    const std::string& path() const { return m_path; }

private:
    // Both ends, opened and closed again until the test is over: a blocked reader or writer
    // wakes when its partner appears.
    void Watch(int afterMs) {
        std::unique_lock<std::mutex> g(m_lock);
        if (m_wake.wait_for(g, std::chrono::milliseconds(afterMs), [this] { return m_stop; })) return;
        while (!m_stop) {
            const int r = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int w = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (w >= 0) close(w);
            if (r >= 0) close(r);
            m_wake.wait_for(g, std::chrono::milliseconds(50), [this] { return m_stop; });
        }
    }

    std::string m_path;
    bool m_ok = false;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_watchdog;
};
