/*
 * Appends each message it hears to one shared text, then shows errors and exceptions in the
 * InfoManager window when the build is a debug one.
 */
#include "game/core/LogCapture.h"

#include "engine/core/MathTypes.h"
#include "game/core/InfoManager.h"

namespace game {

void LogCapture::Start() {
    // A second registration would overwrite the first id, and Stop could then no longer remove
    // that listener.
    if (_listener >= 0) return;
    _listener = engine::Debug::AddListener(
        [this](const std::string& message, const std::string& stack, engine::LogType type) {
            Receive(message, stack, type);
        });
}

void LogCapture::Stop() {
    if (_listener >= 0) engine::Debug::RemoveListener(_listener);
    _listener = -1;
}

void LogCapture::Receive(const std::string& logText, const std::string& stackTrace, engine::LogType logType) {
    _log += logText;
    _log += '\n';
    if (!engine::Debug::IsDebugBuild()) return;
    if (logType != engine::LogType::Error && logType != engine::LogType::Exception) return;
    if (auto* info = InfoManager::instance)
        info->ShowInfo(logType == engine::LogType::Error ? "Error" : "Exception", logText,
                       engine::Vector2(0, 0));
}

}  // namespace game
