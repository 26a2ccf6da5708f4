#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// One hero job: its pictures, texts and starting deck.
class JobParams {
  public:
    JobCode Code = JobCode::None;
    /// Asset IDs of the small icon and the large symbol shown in preparation.
    std::string Icon;
    std::string Symbol;
    std::vector<std::string> Name;
    std::vector<std::string> Info;
    /// Skill IDs of the starting deck, in order.
    std::vector<std::string> Skills;

    /// The name in the current language.
    const std::string& GetName() const;
    /// The description in the current language.
    const std::string& GetInfo() const;
};

}  // namespace game
