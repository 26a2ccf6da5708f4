#pragma once
#include <memory>
#include <vector>

#include "game/records/PlayRecord.h"
#include "game/data/GameCodes.h"

namespace game {

/// The save root: settings across difficulties and one PlayStatus per difficulty played.
class GameRecord {
  public:
    /// Order of the skill lists.
    game::Sort Sort() const { return _sort; }
    /// The selected difficulty's record, created on first access.
    game::PlayRecord& GetPlayRecord();
    /// Number of difficulties played.
    int GetPlayRecordCount() const { return static_cast<int>(_playRecords.size()); }
    /// Whether the difficulty has been played, without creating its record.
    bool HasPlayRecord(int difficulty) const {
        for (const auto& status : _playRecords)
            if (status && status->Difficulty == difficulty) return true;
        return false;
    }
    /// Offers the next difficulty after a clear.
    void SetReleaseDificulty();
    /// Steps the skill-list order.
    void ChangeSort();

    template <class V>
    void Fields(V& v) {
        v("IsLoaded", IsLoaded);
        v("LocalizeNo", LocalizeNo);
        v("_playRecords", _playRecords);
        v("ReleaseDifficuly", ReleaseDifficuly);
        v("SelectDifficulty", SelectDifficulty);
        v("_sort", _sort);
        v("TutorialNo", TutorialNo);
        v("Review", Review);
    }

    bool IsLoaded = false;
    int LocalizeNo = 0;
    int ReleaseDifficuly = 0;
    int SelectDifficulty = 0;
    int TutorialNo = 0;
    int Review = 0;

  private:
    std::vector<std::shared_ptr<PlayStatus>> _playRecords;
    game::Sort _sort = game::Sort::OrderAcquisition;
};

}  // namespace game
