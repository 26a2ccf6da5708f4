#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// One outcome of a quest choice: its text, close caption and what it does.
class ResultQuest {
  public:
    std::vector<std::string> Infos;
    std::vector<std::string> Buttons;
    ResultCode ReusltCode = ResultCode::None;
    int Value = 0;
    /// The code's key: a skill, equipment, condition or quest battle ID, a spec number, or "Random".
    std::string Code;
    bool IsForce = false;

    /// The outcome text in the current language.
    const std::string& GetInfo() const;
    /// The close caption in the current language.
    const std::string& GetButton() const;
};

/// One quest: a text, a picture and its choices.
class QuestParams {
  public:
    /// One choice of a quest: caption, cost, success-rate range and the two outcomes.
    class SelectQuest {
      public:
        std::vector<std::string> buttons;
        int gold = 0;
        /// Success-rate range [min, max) in percent; any other length than 2 means [50, 90).
        std::vector<int> rates;
        ResultQuest successed;
        /// Asset IDs of the effect template and sound clip on success; empty for none.
        std::string successEffect;
        std::string successSound;
        ResultQuest failed;
        std::string failEffect;
        std::string failSound;

        /// A success rate drawn from the choice's range.
        int GetSuccesRate() const;
        /// The caption in the current language.
        const std::string& GetButtonName() const;
        /// The gold the choice costs.
        int Gold() const { return gold; }
        /// The success-rate range as authored.
        const std::vector<int>& Rates() const { return rates; }
        /// The outcome on success.
        const ResultQuest& Successed() const { return successed; }
        /// The success effect's asset ID.
        const std::string& SuccessEffect() const { return successEffect; }
        /// The success sound's asset ID.
        const std::string& SuccessSound() const { return successSound; }
        /// The outcome on failure.
        const ResultQuest& Failed() const { return failed; }
        /// The failure effect's asset ID.
        const std::string& FailEffect() const { return failEffect; }
        /// The failure sound's asset ID.
        const std::string& FailSound() const { return failSound; }
    };

    std::string code;
    std::vector<std::string> infos;
    /// Asset ID of the quest picture.
    std::string sprite;
    std::vector<SelectQuest> selects;

    /// The quest ID.
    const std::string& Code() const { return code; }
    /// The quest text per language.
    const std::vector<std::string>& Infos() const { return infos; }
    /// The picture's asset ID.
    const std::string& Sprite() const { return sprite; }
    /// The choices.
    const std::vector<SelectQuest>& Selects() const { return selects; }
    /// The quest text in the current language.
    const std::string& GetInfo() const;
    /// The caption of choice `no` (empty for a choice that does not exist).
    const std::string& GetButtonName(int no) const;
    /// The gold of choice `no` (0 for a choice that does not exist).
    int GetCost(int no) const;
    /// A success rate drawn for choice `no` (0 for a choice that does not exist).
    int GetRate(int no) const;
    /// The success outcome of choice `no`, or null.
    const ResultQuest* GetSuccessedResult(int no) const;
    /// The failure outcome of choice `no`, or null.
    const ResultQuest* GetFailedResult(int no) const;

  private:
    const SelectQuest* Select(int no) const;
};

/// A fixed battle that a quest outcome can start, with what its win offers.
class QuestBattleParams {
  public:
    std::string ID;
    /// Unit codes in position order.
    std::vector<std::string> Monsters;
    std::vector<std::string> Specials;
    std::vector<std::string> Equipments;
    int Money = 0;
    std::vector<std::string> Items;
    std::vector<std::string> Skills;
};

}  // namespace game
