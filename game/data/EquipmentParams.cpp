/*
 * Builds an equipment's displayed name and description from its row, the current language and the
 * language tables. The one-argument GetInfo takes the tables from DatabaseOperator::Current and
 * passes on to the other, which appends the spec and skill lines.
 */
#include "game/data/EquipmentParams.h"

#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/data/MasterDataHooks.h"
#include "game/data/TextFormat.h"

namespace game {

const std::string& EquipmentParams::GetName() const {
    return TextAt(Names, MasterDataHooks::LocalizeNo());
}

std::string EquipmentParams::GetInfo(int level) const {
    const auto* database = DatabaseOperator::Current();
    // Without a current catalogue only the filled template is returned, with no spec or skill
    // line.
    if (!database)
        return TextFormat::Format(TextAt(Infos, MasterDataHooks::LocalizeNo()), {std::to_string(_value)});
    return GetInfo(level, database->LocalizeData);
}

std::string EquipmentParams::GetInfo(int, const LocalizeData& localize) const {
    std::string text =
        TextFormat::Format(TextAt(Infos, MasterDataHooks::LocalizeNo()), {std::to_string(_value)});
    if (_specCode != game::SpecCode::None) {
        const auto info = localize.GetInfo(NameOf(_specCode));
        const auto specUp = localize.GetLocalize(
            "SpecUp", info ? std::optional<std::string>((*info)[0]) : std::nullopt, std::to_string(_value));
        if (specUp) text += "\n" + *specUp;
    }
    if (!_isSkillInfo || _skill.empty()) return text;
    // Interval, action and skill texts join into one line; a missing interval or action text
    // counts as empty.
    std::string trigger;
    if (_intervalCode != game::IntervalCode::None)
        trigger += localize.GetIntervalLocalize(NameOf(_intervalCode), _intervalNum).value_or("");
    trigger += localize.GetSkillActionLocalize(NameOf(_actionCode)).value_or("");
    trigger += MasterDataHooks::DescribeSkill(_skill);
    text += "\n" + trigger;
    return text;
}

}  // namespace game
