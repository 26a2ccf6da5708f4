#pragma once
#include <memory>
#include <string>

#include "engine/io/PrefValue.h"

namespace game {

class GameRecord;

/// Keeps the save root and moves it to and from the store under one key. An autosave only marks
/// the record changed; the text is written once at the end of the frame however many asked, and
/// handed to the store without a copy. A text that cannot be read is kept aside, never overwritten.
class SaveService {
  public:
    explicit SaveService(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    game::GameRecord* Record() const { return _record.get(); }
    /// Replaces the record; its numbers are held to the range the rules compute with.
    void SetRecord(std::shared_ptr<game::GameRecord> record);

    /// Asks for a write at the end of the frame.
    void MarkDirty() { _dirty = _record != nullptr; }
    bool IsDirty() const { return _dirty; }
    /// Writes the record if a write was asked for since the last one.
    void WriteIfDirty() {
        if (_dirty) Write();
    }
    /// Writes the record now (nothing without one).
    void Write();
    /// Documents written since this service was made.
    int WriteCount() const { return _writeCount; }
    /// The save document of the record; empty without one.
    std::string Text() const;

    /// What the last Load could not take as it was.
    enum class LoadProblem {
        None,
        Recovered,  // some fields could not be read and keep their initial values; the original is kept aside
        KeptAside,  // nothing could be read; the original is kept aside and a new record started
    };
    /// Copies of unreadable saves kept, the newest under "<key>.broken", older ones "<key>.broken.1"...
    static constexpr int KEPT_COPIES = 5;

    /// Reads the stored document, or starts a new record. A field that cannot be read keeps its
    /// initial value; a document that cannot be read at all (or is not a text) starts a new record.
    /// Either way the stored value as it was is first kept aside under AsideKey(0).
    void Load();
    LoadProblem LastLoadProblem() const { return _loadProblem; }
    /// How many fields the last Load could not read (Recovered).
    int LastProblemCount() const { return _problemCount; }
    /// The store key of the n-th newest copy kept aside.
    std::string AsideKey(int n) const;
    /// Forgets the record and deletes the stored document.
    void Clear();

    /// Brings every number of a record read from outside back into the range the rules compute with and
    /// to the game's own limits, with a warning naming each field changed.
    static void GuardNumbers(game::GameRecord& record);

  private:
    std::string KeepAside(const engine::PrefValue& value);

    std::string _key;
    LoadProblem _loadProblem = LoadProblem::None;
    int _problemCount = 0;
    std::shared_ptr<game::GameRecord> _record;
    bool _dirty = false;
    int _writeCount = 0;
};

}  // namespace game
