/*
 * Lends connections to threads: Take waits until one is free and wraps it in a Lease, whose
 * destructor hands it back through Give and wakes one waiter. A Lease refers to its pool, so the
 * pool must outlive it.
 */
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

/// A fixed set of database connections handed out one per call.
template <typename Conn>
class ConnectionPool {
  public:
    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Conn> c) : _pool(pool), _conn(std::move(c)) {}
        ~Lease() { _pool.Give(std::move(_conn)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Conn& operator*() { return *_conn; }
        Conn* operator->() { return _conn.get(); }

      private:
        ConnectionPool& _pool;
        std::unique_ptr<Conn> _conn;
    };

    void Add(std::unique_ptr<Conn> c) { Give(std::move(c)); }

    // The wait has no time limit. The connection returned last goes out first.
    Lease Take() {
        std::unique_lock lock(_mutex);
        _ready.wait(lock, [&] { return !_free.empty(); });
        auto c = std::move(_free.back());
        _free.pop_back();
        return Lease(*this, std::move(c));
    }

  private:
    void Give(std::unique_ptr<Conn> c) {
        {
            std::lock_guard lock(_mutex);
            _free.push_back(std::move(c));
        }
        // Notified after the unlock, so the woken thread need not wait for this one to release the
        // mutex.
        _ready.notify_one();
    }

    std::mutex _mutex;
    std::condition_variable _ready;
    std::vector<std::unique_ptr<Conn>> _free;
};

}  // namespace server
