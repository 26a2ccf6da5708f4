/*
 * Selects the play record of the chosen difficulty, creating it on demand, and steps two save-wide
 * settings.
 */
#include "game/records/GameRecord.h"

namespace game {

game::PlayRecord& GameRecord::GetPlayRecord() {
    for (auto& status : _playRecords)
        if (status && status->Difficulty == SelectDifficulty) {
            // An entry can exist without a record, so the gap is filled here rather than by adding
            // a second entry for the difficulty.
            if (!status->PlayRecord)
                status->PlayRecord = std::make_shared<game::PlayRecord>(SelectDifficulty);
            return *status->PlayRecord;
        }
    _playRecords.push_back(std::make_shared<PlayStatus>(SelectDifficulty));
    return *_playRecords.back()->PlayRecord;
}

void GameRecord::SetReleaseDificulty() {
    // Only ever raises the value: clearing difficulty 1 gives 2, and clearing 0 later leaves it at
    // 2.
    if (ReleaseDifficuly < SelectDifficulty + 1) ReleaseDifficuly = SelectDifficulty + 1;
}

void GameRecord::ChangeSort() {
    switch (_sort) {
        case game::Sort::OrderAcquisition:
            _sort = game::Sort::OrderCategory;
            break;
        case game::Sort::OrderCategory:
            _sort = game::Sort::OrderCost;
            break;
        case game::Sort::OrderCost:
            _sort = game::Sort::OrderAcquisition;
            break;
    }
}

}  // namespace game
