/*
 * Works out what a card shows and costs by joining its table row with the state the card carries.
 * The getters reach the row through SkillParams, which caches it, and fall back to a neutral value
 * such as empty text, None or 0 without one. Level effects of the row start at stored level 2, so
 * a battle boost changes GetLevel but neither the costs nor the use code.
 */
#include "game/records/SkillRecord.h"

#include <algorithm>

#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/SkillData.h"

namespace game {

SkillRecord::SkillRecord(std::string id, int level, int power, int order)
    : ID(std::move(id)), Level(level), _order(order), _power(power) {
    SkillParams();
}

const game::SkillParams* SkillRecord::SkillParams() const {
    // Only a found row is cached. A miss is looked up again on the next call, so a card made
    // before the tables are installed still finds its row later.
    if (!skillParams) {
        if (auto* data = RunContext::Data()) skillParams = data->SkillData.GetSkillParams(ID);
    }
    return skillParams;
}

std::string SkillRecord::GetName() const {
    auto* row = SkillParams();
    return row ? row->GetName() : std::string();
}

CategoryCode SkillRecord::GetCategoryCode() const {
    auto* row = SkillParams();
    return row ? row->CategoryCode : CategoryCode::None;
}

std::string SkillRecord::GetIcon() const {
    auto* row = SkillParams();
    return row ? row->Icon : std::string();
}

std::string SkillRecord::GetCategoryIcon() const {
    auto* data = RunContext::Data();
    const std::string* sprite = data ? data->SpriteData.GetSkillCategorySprite(GetCategoryCode()) : nullptr;
    return sprite ? *sprite : std::string();
}

Color SkillRecord::GetCardColor() const {
    auto* data = RunContext::Data();
    auto* row = SkillParams();
    return data ? data->SpriteData.GetCardColor(row ? row->UseCode : UseCode::None) : Color{};
}

int SkillRecord::GetLevel(bool isReal) const {
    int level = Level;
    if (!isReal) level += _changeLevel;
    return level + RunContext::Debug().SkillLevel();
}

bool SkillRecord::HasLevelCode(LevelCode code) const {
    auto* row = SkillParams();
    if (!row) return false;
    auto codes = row->GetLevelupCode();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

int SkillRecord::GetSkillPoint() const {
    auto* row = SkillParams();
    // A fixed cost replaces both the row's cost and the change. A row cost of 2 with a change of
    // +1 gives 3, or 2 with CostDown at level 2; a fixed cost of 1 with CostDown gives 0.
    int cost = _setSkillPoint != 0 ? _setSkillPoint : (row ? row->SkillPoint : 0) + _changeSkillPoint;
    // The level effects test the stored level, never the battle boost.
    if (Level >= 2 && HasLevelCode(LevelCode::CostDown)) cost -= 1;
    return std::max(0, cost);
}

int SkillRecord::GetArrowPoint() const {
    auto* row = SkillParams();
    return row ? row->ArrowPoint : 0;
}

int SkillRecord::GetMaterialPoint() const {
    auto* row = SkillParams();
    int cost = row ? row->MaterialPoint : 0;
    if (Level >= 2 && HasLevelCode(LevelCode::CostDown)) cost -= 1;
    return std::max(0, cost);
}

UseCode SkillRecord::GetUseCode() const {
    auto* row = SkillParams();
    if (!row) return UseCode::None;
    // Only Consumption is lifted by the level effect; the other use codes stay as the row has them
    // at any level.
    if (row->UseCode == UseCode::Consumption && Level >= 2 && HasLevelCode(LevelCode::NoConsumption))
        return UseCode::None;
    return row->UseCode;
}

bool SkillRecord::IsGetAttribute(AttributeCode attribute) const {
    auto* row = SkillParams();
    if (!row) return false;
    for (const auto& element : row->UseElement)
        if (element.Attribute == attribute) return true;
    return false;
}

void SkillRecord::AddLevel(int uplevel) {
    // Level 2 lowered by 5 ends at 1, not -3.
    Level = std::max(1, Level + uplevel);
}

void SkillRecord::Used() {
    // Only the cost changes go; the stored level and the battle boost outlast a use.
    _setSkillPoint = 0;
    _changeSkillPoint = 0;
}

void SkillRecord::Dested() {
    _setSkillPoint = 0;
    _changeSkillPoint = 0;
}

}  // namespace game
