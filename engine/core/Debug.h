#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Kind of a log message; the names are what listeners show ("Error", "Exception", ...).
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

/// The engine log: writes to stderr and raises a message event that the game captures.
class Debug {
  public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    /// Subscribes to every message; returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);
    static void ClearListeners();

    /// When off, messages are neither printed nor raised (the release build's logger switch).
    static void SetLogEnabled(bool enabled);
    static bool IsLogEnabled();

    /// Silences stderr output only (tests keep the event but not the noise).
    static void SetConsoleEnabled(bool enabled);

    /// True in the developer and sanitizer builds.
    static bool IsDebugBuild();
};

}  // namespace engine
