/*
 * Resolves a status to its catalogue row and builds its description from localized pieces: the
 * charge text, one sentence per effect code, the skill it fires, then how it wears off. GetInfo
 * goes through ConditionParams for the row and returns empty text when the game data or the row is
 * not available.
 */
#include "game/records/ConditionStatus.h"

#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/ConditionData.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/data/NamedContent.h"
#include "game/data/TextFormat.h"
#include "game/records/SkillRecord.h"

namespace game {

const game::ConditionParams* ConditionStatus::ConditionParams() const {
    // Only a found row is kept, so a lookup that fails is tried again on the next call.
    if (!conditionParams) {
        if (auto* data = RunContext::Data()) conditionParams = data->ConditionData.GetConditionParams(ID);
    }
    return conditionParams;
}

std::string ConditionStatus::GetInfo(UnitRecord* unitRecord) const {
    std::string text;
    auto* data = RunContext::Data();
    const auto* row = ConditionParams();
    if (!data || !row) return text;
    const LocalizeData& loc = data->LocalizeData;
    const std::string power = std::to_string(Power);
    if (ID == ToString(ConditionCode::Charge)) {
        if (auto charge = loc.GetConditionLocalize(NamedContent::ChargeCondition)) text += *charge;
    }
    for (ConditionCode code : row->ConditionCodes()) {
        auto sentence = loc.GetConditionLocalize(ToString(code));
        if (!sentence || sentence->empty()) continue;
        text += TextFormat::Format(*sentence, {power});
    }
    // Without a unit the fired skill is left out, since its text is built for a unit.
    if (unitRecord && !row->Skill().empty()) {
        if (auto action = loc.GetSkillActionLocalize(ToString(row->BootCode()))) text += *action;
        SkillRecord fired(row->Skill(), 1, Power, 0);
        text += fired.GetInfo(unitRecord);
    }
    // Rows with this flag end here, without the wear-off sentence.
    if (row->IsInsertInfo()) return text;
    auto amount = loc.GetAmountLocalize(ToString(row->DicreaseAmount));
    if (auto wearOff = loc.GetDicreaseLocalize(ToString(row->Dicrease)))
        text += TextFormat::Format(*wearOff, {amount});
    return text;
}

}  // namespace game
