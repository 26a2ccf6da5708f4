/*
 * Reads a quest's texts, costs, rates and outcomes for a choice number. The per-choice getters go
 * through Select, so one bounds check decides for all of them what a missing choice yields.
 */
#include "game/data/QuestParams.h"

#include "engine/core/Random.h"
#include "game/data/MasterDataHooks.h"

namespace game {

const std::string& ResultQuest::GetInfo() const {
    return TextAt(Infos, MasterDataHooks::LocalizeNo());
}

const std::string& ResultQuest::GetButton() const {
    return TextAt(Buttons, MasterDataHooks::LocalizeNo());
}

int QuestParams::SelectQuest::GetSuccesRate() const {
    // Each call draws again, so a rate that is shown and then used must be kept by the caller.
    // Rates of 30 and 60 give 30 to 59.
    if (rates.size() == 2) return engine::Random::Range(rates[0], rates[1]);
    return engine::Random::Range(50, 90);
}

const std::string& QuestParams::SelectQuest::GetButtonName() const {
    return TextAt(buttons, MasterDataHooks::LocalizeNo());
}

const std::string& QuestParams::GetInfo() const {
    return TextAt(infos, MasterDataHooks::LocalizeNo());
}

const QuestParams::SelectQuest* QuestParams::Select(int no) const {
    // The negative test comes first because no is later used as an index.
    if (no < 0 || no >= static_cast<int>(selects.size())) return nullptr;
    return &selects[no];
}

const std::string& QuestParams::GetButtonName(int no) const {
    // The method returns a reference, so the empty text must outlive the call.
    static const std::string EMPTY;
    const auto* select = Select(no);
    return select ? select->GetButtonName() : EMPTY;
}

int QuestParams::GetCost(int no) const {
    const auto* select = Select(no);
    return select ? select->gold : 0;
}

int QuestParams::GetRate(int no) const {
    const auto* select = Select(no);
    return select ? select->GetSuccesRate() : 0;
}

const ResultQuest* QuestParams::GetSuccessedResult(int no) const {
    const auto* select = Select(no);
    return select ? &select->successed : nullptr;
}

const ResultQuest* QuestParams::GetFailedResult(int no) const {
    const auto* select = Select(no);
    return select ? &select->failed : nullptr;
}

}  // namespace game
