/*
 * Messages of every kind go through Write, which prints them to stderr and then hands the text to
 * each registered listener. A single static state, built on first use, holds the listeners and two
 * switches: one drops messages entirely, the other mutes only the printing. Errors and exceptions
 * also carry a stack trace.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <map>
#include <string>

#include "BuildConfig.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define ENGINE_HAS_BACKTRACE 1
#endif

namespace engine {

namespace {
struct LogState {
    // Ordered by token, so listeners are called in the order they subscribed.
    std::map<int, Debug::Listener> listeners;
    int nextToken = 1;
    bool enabled = true;
    bool console = true;
    bool dispatching = false;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string StackText() {
#ifdef ENGINE_HAS_BACKTRACE
    void* frames[24];
    int count = backtrace(frames, 24);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    if (symbols) {
        // Skip the logger's own frames.
        for (int i = 3; i < count; ++i) {
            text += symbols[i];
            text += '\n';
        }
        // backtrace_symbols returns one malloc'd block that holds both the array and its strings,
        // so one free releases everything.
        free(symbols);
    }
    return text;
#else
    return {};
#endif
}
}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(std::string_view message) {
    Write(LogType::Exception, message);
}

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    if (!s.enabled) return;
    if (s.console) {
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
    }
    // A listener that logs must not recurse into itself forever.
    if (s.dispatching) return;
    // While this is set, a message logged by a listener is still printed but reaches no listener.
    s.dispatching = true;
    std::string text(message);
    // An Assert message gets an empty trace, like Log and Warning.
    std::string stack = (type == LogType::Error || type == LogType::Exception) ? StackText() : std::string();
    // Because this is a copy, a listener removed during the loop still gets this message, and one
    // added waits for the next.
    auto listeners = s.listeners;  // listeners may unsubscribe while being called
    for (auto& [token, listener] : listeners) listener(text, stack, type);
    s.dispatching = false;
}

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    int token = s.nextToken++;
    s.listeners.emplace(token, std::move(listener));
    return token;
}

void Debug::RemoveListener(int token) {
    State().listeners.erase(token);
}
void Debug::ClearListeners() {
    State().listeners.clear();
}
void Debug::SetLogEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Debug::IsLogEnabled() {
    return State().enabled;
}
void Debug::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Debug::IsDebugBuild() {
    return build::IS_DEBUG_BUILD;
}

}  // namespace engine
