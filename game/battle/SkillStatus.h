#pragma once
#include <functional>
#include <memory>

#include "game/data/GameCodes.h"
#include "game/records/SkillRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

/// One request to the skill engine: which card plays which of its element lists, for whom, against
/// whom (for skills fired by an event) and who hears the outcome. Never saved.
struct SkillStatus {
    using ResultAction = std::function<void(SkillResultCode)>;

    /// Stores the five parts of the request; the target and the action may be absent.
    SkillStatus(std::shared_ptr<game::SkillRecord> skillRecord, game::BootCode bootCode,
                UnitRecord* userRecord, UnitRecord* targetRecord, ResultAction action)
        : SkillRecord(std::move(skillRecord)),
          BootCode(bootCode),
          UserRecord(userRecord),
          TargetRecord(targetRecord),
          Action(std::move(action)) {}

    std::shared_ptr<game::SkillRecord> SkillRecord;
    game::BootCode BootCode;
    UnitRecord* UserRecord;
    UnitRecord* TargetRecord;
    ResultAction Action;
    /// 0 for a use or a reaction to an event outside any request; one more than the request whose
    /// resolution raised it.
    int ReactionDepth = 0;
    /// Which chain the request belongs to (0: it starts one), so a chain cut at the depth limit is
    /// reported once.
    int Chain = 0;
};

}  // namespace game
