#include "game/core/SaveService.h"

#include "engine/core/Debug.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "game/core/SaveNumberGuard.h"
#include "game/records/GameRecord.h"

namespace game {

void SaveService::SetRecord(std::shared_ptr<game::GameRecord> record) {
    if (record) GuardNumbers(*record);
    _record = std::move(record);
    _dirty = false;
}

void SaveService::GuardNumbers(game::GameRecord& record) {
    SaveNumberGuard guard;
    guard.Visit(record);
    if (guard.Clamped() > 0)
        engine::Debug::LogWarning("The save held " + std::to_string(guard.Clamped()) + " numbers beyond " +
                                  std::to_string(SaveNumberGuard::LIMIT) +
                                  " either way; they were brought back within that range.");
}

void SaveService::Write() {
    _dirty = false;
    if (!_record) return;
    engine::Prefs::SetString(_key, engine::ToJson(*_record));
    ++_writeCount;
}

std::string SaveService::Text() const {
    return _record ? engine::ToJson(*_record) : std::string();
}

void SaveService::Load() {
    const std::string text = engine::Prefs::GetString(_key, "");
    auto record = std::make_shared<game::GameRecord>();
    if (text.empty()) {
        engine::Debug::Log("New Game.");
    } else if (auto error = engine::FromJson(text, *record)) {
        // Keep the unreadable text so nothing is lost, and start over with a fresh record.
        engine::Prefs::SetString(_key + ".broken", text);
        engine::Debug::LogWarning("The save could not be read (" + error->message + "); it is kept under \"" +
                                  _key + ".broken\" and a new game starts.");
        record = std::make_shared<game::GameRecord>();
    } else {
        GuardNumbers(*record);
    }
    record->IsLoaded = true;
    _record = std::move(record);
    _dirty = false;
}

void SaveService::Clear() {
    _record.reset();
    _dirty = false;
    engine::Prefs::DeleteKey(_key);
}

}  // namespace game
