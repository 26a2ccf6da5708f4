#pragma once
#include <string>

#include "engine/core/Debug.h"

namespace game {

/// Gathers every log message into one text for the on-screen log and, in debug builds, opens the
/// information window on errors. One capture listens while it is started.
class LogCapture {
  public:
    LogCapture() = default;
    ~LogCapture() { Stop(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Starts listening to the log.
    void Start();
    /// Stops listening; what was captured stays.
    void Stop();
    /// Captures one message; errors and exceptions open the information window in debug builds.
    void Receive(const std::string& logText, const std::string& stackTrace, engine::LogType logType);

    /// Everything captured since start or the last Reset (shared by every capture of the process).
    static const std::string& Text() { return _log; }
    /// Empties the captured text.
    static void Reset() { _log.clear(); }

  private:
    static inline std::string _log;
    int _listener = -1;
};

}  // namespace game
