#pragma once
#include <memory>
#include <string>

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

    /// Reads the stored document, or starts a new record; an unreadable text is kept under
    /// "<key>.broken" and a new record starts.
    void Load();
    /// Forgets the record and deletes the stored document.
    void Clear();

    /// Brings every number of a record read from outside back into the range the rules compute with.
    static void GuardNumbers(game::GameRecord& record);

  private:
    std::string _key;
    std::shared_ptr<game::GameRecord> _record;
    bool _dirty = false;
    int _writeCount = 0;
};

}  // namespace game
