#include "game/core/SaveService.h"

#include "engine/core/Debug.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "game/core/SaveLimits.h"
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
    SaveLimits limits;
    limits.Visit(record);
    if (guard.Clamped() == 0 && limits.Notes().empty()) return;
    std::string text = "The save held values the game cannot reach; they were brought back within its limits";
    if (guard.Clamped() > 0)
        text += " (" + std::to_string(guard.Clamped()) + " numbers beyond " +
                std::to_string(SaveNumberGuard::LIMIT) + " either way)";
    // A save with thousands of bad fields must not make a log line of megabytes.
    constexpr std::size_t NAMED = 20;
    const auto& notes = limits.Notes();
    for (std::size_t i = 0; i < notes.size() && i < NAMED; ++i) text += (i == 0 ? ": " : "; ") + notes[i];
    if (notes.size() > NAMED) text += "; and " + std::to_string(notes.size() - NAMED) + " more";
    engine::Debug::LogWarning(text + ".");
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

std::string SaveService::AsideKey(int n) const {
    return _key + ".broken" + (n == 0 ? std::string() : "." + std::to_string(n));
}

std::string SaveService::KeepAside(const engine::PrefValue& value) {
    // The newest copy is always under ".broken"; older ones move one number up, the oldest past
    // KEPT_COPIES is dropped. Every copy is moved with its kind, so nothing is turned into something else.
    // The same value read again (the game closed before the new game was written) is kept once, so
    // restarts never push the older copies out.
    if (auto newest = engine::Prefs::Store().Get(AsideKey(0)); newest && *newest == value) return AsideKey(0);
    for (int n = KEPT_COPIES - 1; n >= 1; --n) {
        if (auto older = engine::Prefs::Store().Get(AsideKey(n - 1)))
            engine::Prefs::Store().Set(AsideKey(n), std::move(*older));
    }
    engine::Prefs::Store().Set(AsideKey(0), value);
    return AsideKey(0);
}

void SaveService::Load() {
    _loadProblem = LoadProblem::None;
    _problemCount = 0;
    const std::optional<engine::PrefValue> stored = engine::Prefs::Store().Get(_key);
    auto record = std::make_shared<game::GameRecord>();
    if (!stored) {
        engine::Debug::Log("New Game.");
    } else if (stored->kind != engine::PrefValue::Kind::Text) {
        // Not a text this game ever wrote: it is kept as it is before a new game can write over it.
        const std::string aside = KeepAside(*stored);
        _loadProblem = LoadProblem::KeptAside;
        engine::Debug::LogWarning("The save is not a text (kind " +
                                  std::to_string(static_cast<int>(stored->kind)) + "); it is kept under \"" +
                                  aside + "\" and a new game starts.");
    } else if (stored->text().empty()) {
        engine::Debug::Log("New Game.");
    } else {
        std::vector<std::string> problems;
        if (auto error = engine::FromJsonRecovering(stored->text(), *record, problems)) {
            const std::string aside = KeepAside(*stored);
            _loadProblem = LoadProblem::KeptAside;
            engine::Debug::LogWarning("The save could not be read (" + error->message +
                                      "); it is kept under \"" + aside + "\" and a new game starts.");
            record = std::make_shared<game::GameRecord>();
        } else if (!problems.empty()) {
            const std::string aside = KeepAside(*stored);
            _loadProblem = LoadProblem::Recovered;
            _problemCount = static_cast<int>(problems.size());
            std::string list;
            for (std::size_t i = 0; i < problems.size() && i < 20; ++i)
                list += (i == 0 ? "" : "; ") + problems[i];
            if (problems.size() > 20) list += "; and " + std::to_string(problems.size() - 20) + " more";
            engine::Debug::LogWarning("Parts of the save could not be read and keep their initial values (" +
                                      list + "); the save as it was is kept under \"" + aside + "\".");
        }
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
