#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// Facts the tables need from the running game (language, hero, difficulty), which the game
/// manager supplies; the data layer never depends on the layers above it. Unset hooks give defaults.
struct MasterDataHooks {
    /// The language number every text lookup uses, evaluated at each lookup (unset: 0).
    std::function<int()> GetLocalizeNo;
    /// Whether the device's system language is Japanese (unset: true).
    std::function<bool()> IsSystemLanguageJapanese;
    /// Job of the current hero, for the random skill offer (unset: JobCode::None).
    std::function<JobCode()> GetHeroJob;
    /// The selected difficulty of the save (unset: 0).
    std::function<int()> GetSelectDifficulty;
    /// Description of the skill with this ID at the hero's level with power 0, for the hero (unset: "").
    std::function<std::string(const std::string& skillId)> DescribeHeroSkill;

    /// The process-wide hook set.
    static MasterDataHooks& Get();
    /// Clears every hook (tests).
    static void Reset();

    /// The current language number through the hook.
    static int LocalizeNo();
    /// Whether the system language is Japanese through the hook.
    static bool SystemLanguageJapanese();
    /// The hero's job through the hook.
    static JobCode HeroJob();
    /// The selected difficulty through the hook.
    static int SelectDifficulty();
    /// The hero's description of a skill through the hook.
    static std::string DescribeSkill(const std::string& skillId);

    /// The language-number rule: a developer override of 1 or more wins while the developer switches
    /// are on; otherwise 0 on a Japanese system and 1 on any other.
    static int ChooseLocalizeNo(bool debugSwitchesOn, int localizeOverride, bool systemLanguageJapanese);
};

/// Entry `no` of a per-language text array, or the empty text when the array is too short.
const std::string& TextAt(const std::vector<std::string>& texts, int no);

}  // namespace game
