/*
 * Turns a quest's authored result into changes to the run. DrawRates fixes the success rates of
 * both choices, IsFailed compares a roll with one of them, and Apply carries out the chosen result
 * and returns its text. Life and cure results go through the UseSkill hook, battles are laid out
 * on the current dungeon field, and skill or equipment finds are mostly left as a reward on the
 * team. A missing hero, field or table row skips its part of the effect, yet a text still comes
 * back.
 */
#include "game/records/QuestOutcome.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "game/data/ConditionParams.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/EquipmentParams.h"
#include "game/data/NamedContent.h"
#include "game/data/QuestData.h"
#include "game/data/TextFormat.h"
#include "game/records/DebugOperator.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"
#include "game/records/TeamRecord.h"

namespace game {

namespace {

// Fills the placeholders of the result's own text; Apply passes the arguments in the order that
// text expects them.
std::string Format(const ResultQuest& result, std::initializer_list<std::optional<std::string>> args) {
    return TextFormat::Format(result.GetInfo(), args);
}

void UseSkill(std::string_view skillId, int power, UnitRecord& hero) {
    auto& use = RecordHooks::Get().UseSkill;
    // Without a hook the effect is dropped and logged, since calling an empty std::function would
    // throw.
    if (!use) {
        engine::Debug::LogError("No skill engine to deliver \"" + std::string(skillId) + "\".");
        return;
    }
    // The card exists for this one request and joins no deck. Its third argument carries the
    // power.
    use(std::make_shared<SkillRecord>(std::string(skillId), 1, power, 0), &hero);
}

// The whole string must be a number: "3" gives 3, while "3a" and an empty code give nothing.
std::optional<int> ParseSpec(const std::string& code) {
    int no = 0;
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), no);
    if (ec != std::errc() || end != code.data() + code.size()) return std::nullopt;
    return no;
}

void LevelRandomCards(UnitRecord& hero, const ResultQuest& result, int fromLevel, int step) {
    // Only "Random" is authored; any other key changes nothing.
    if (result.Code != "Random") return;
    // A positive step raises the picked cards and a negative one lowers them. `result.Value` is
    // passed as the number of cards to pick.
    for (const auto& card : hero.DeckRecord().GetRandomSkill(result.Value, fromLevel)) card->AddLevel(step);
}

std::string Battle(const ResultQuest& result, TeamRecord& team) {
    DungeonRecord* field = team.DungeonRecord.get();
    if (!field) return result.GetInfo();
    // An empty code asks for an ordinary battle, so the field keeps whatever SetNormalBattle lays
    // out, without an authored reward.
    if (result.Code.empty()) {
        field->SetNormalBattle(nullptr);
        return result.GetInfo();
    }
    const auto* data = RunContext::Data();
    const QuestBattleParams* battle = data ? data->QuestData.GetQuestBattleParams(result.Code) : nullptr;
    if (!battle) {
        engine::Debug::LogError("Quest battle \"" + result.Code + "\" is not in the quest table.");
        return result.GetInfo();
    }
    field->SetNormalBattle(&battle->Monsters);
    // The reward is attached after SetNormalBattle, which lays out listed monsters without one. It
    // belongs to the field here, whereas skill and equipment results set the team's reward.
    auto reward = std::make_shared<RewardStatus>();
    reward->Money = battle->Money;
    for (const auto& id : battle->Equipments) reward->Equipments.push_back(std::make_shared<EquipmentStatus>(id, 1));
    for (const auto& id : battle->Items) reward->Items.push_back(std::make_shared<SkillRecord>(id, 1, 0, 0));
    for (const auto& id : battle->Skills) reward->Skills.push_back(std::make_shared<SkillRecord>(id, 1, 0, 0));
    // A forced result takes away the reset of the skill choice. With no skills listed the flag
    // keeps its default.
    if (!battle->Skills.empty()) reward->IsSkillResetable = !result.IsForce;
    field->RewardStatus = reward;
    return result.GetInfo();
}

}  // namespace

bool QuestOutcome::DrawRates(TeamRecord& team, const QuestParams& quest) {
    // A negative entry marks a rate as not drawn. If either is negative both are drawn again, so
    // the pair comes from one draw.
    if (team.QuestRate[0] >= 0 && team.QuestRate[1] >= 0) return false;
    const bool dice = team.HeroRecord && team.HeroRecord->EquipmentRecord().IsEquipment(EquipmentCode::Dice);
    for (int i = 0; i < 2; ++i) {
        int rate = quest.GetRate(i);
        // The Dice sets a floor and never lowers a rate that is already higher.
        if (dice && rate < QuestData::DICE_RATE) rate = QuestData::DICE_RATE;
        team.QuestRate[i] = rate;
    }
    return true;
}

// The failure switch is tested first and wins if both are on. Otherwise a rate of 70 succeeds on
// rolls 0 to 69 and fails from 70, so rate 0 always fails and rate 100 never does.
bool QuestOutcome::IsFailed(int roll, int rate, const DebugOperator& debug) {
    if (debug.Failed()) return true;
    if (debug.Successed()) return false;
    return roll >= rate;
}

// Must list the same codes that Apply hands to UseSkill; a new result delivered that way has to be
// added here as well.
bool QuestOutcome::NeedsSkillEngine(const ResultQuest& result) {
    switch (result.ReusltCode) {
        case ResultCode::Recovery:
        case ResultCode::Cure:
        case ResultCode::Damage:
            return true;
        default:
            return false;
    }
}

int QuestOutcome::LifePower(int percent, int maxLife) {
    // Single precision on purpose: the designers' tables were tuned against it.
    return static_cast<int>(std::ceil(static_cast<float>(percent) * 0.01f * static_cast<float>(maxLife)));
}

std::string QuestOutcome::Apply(const ResultQuest& result, TeamRecord& team) {
    UnitRecord* hero = team.HeroRecord.get();
    const auto* data = RunContext::Data();
    DungeonRecord* field = team.DungeonRecord.get();
    // Without a field, level 1 stands in for cards and conditions.
    const int floorLevel = field ? field->GetFloorLevel() : 1;
    switch (result.ReusltCode) {
        case ResultCode::Recovery:
        case ResultCode::Damage: {
            if (!hero) return result.GetInfo();
            // Recovery and damage both take a share of maximum life, not of current life; only the
            // skill that delivers it differs.
            const int power = LifePower(result.Value, hero->GetMaxLP());
            const bool heal = result.ReusltCode == ResultCode::Recovery;
            UseSkill(heal ? NamedContent::QuestRecoverySkill : NamedContent::QuestTrapDamageSkill, power, *hero);
            return Format(result, {std::to_string(power)});
        }
        case ResultCode::Cure:
            if (hero) UseSkill(NamedContent::QuestCureSkill, 0, *hero);
            return result.GetInfo();
        case ResultCode::Gold:
            team.AddMoney(result.Value);
            return Format(result, {std::to_string(result.Value)});
        case ResultCode::Skill: {
            // An empty code offers a choice of skills that may be passed but not reset. A given
            // code skips the reward and puts the card straight into the dungeon deck.
            if (result.Code.empty()) {
                auto reward = std::make_shared<RewardStatus>();
                reward->Skills = team.GetSkillReward(1);
                reward->IsSkillPassable = true;
                reward->IsSkillResetable = false;
                team.RewardStatus = reward;
                return result.GetInfo();
            }
            auto card = std::make_shared<SkillRecord>(result.Code, 1, floorLevel, 0);
            if (hero) hero->DeckRecord().AddSkillList(DeckRecord::DeckType::Dungeon, card, result.Value, true);
            return Format(result, {card->GetName()});
        }
        case ResultCode::Equipment: {
            auto reward = std::make_shared<RewardStatus>();
            std::string name;
            // An empty code draws equipment for the dungeon's level, and the text then gets an
            // empty name because the find is not known by one code.
            if (result.Code.empty()) {
                reward->Equipments = team.GetEquipmentReward(field ? field->GetRewardLevel() : 1);
            } else {
                reward->Equipments.push_back(std::make_shared<EquipmentStatus>(result.Code, 1));
                if (const auto* row = data ? data->EquipmentData.GetEquipmentParams(result.Code) : nullptr)
                    name = row->GetName();
            }
            team.RewardStatus = reward;
            return Format(result, {name});
        }
        case ResultCode::Condition: {
            // A value of 0 means the condition scales with the floor: on floor level 7 it is added
            // with 7.
            const int value = result.Value != 0 ? result.Value : floorLevel;
            if (hero) hero->AddCondition(result.Code, value);
            const auto* row = data ? data->ConditionData.GetConditionParams(result.Code) : nullptr;
            if (!row) engine::Debug::LogError("Quest condition \"" + result.Code + "\" is not in the table.");
            return Format(result, {row ? row->GetName() : std::string()});
        }
        // The code holds a spec number as text; one that does not parse changes nothing and
        // returns the text unformatted.
        case ResultCode::Spec: {
            auto no = ParseSpec(result.Code);
            if (!no) {
                engine::Debug::LogError("Quest spec \"" + result.Code + "\" is not a spec number.");
                return result.GetInfo();
            }
            if (hero) hero->AddSpec(*no, result.Value);
            return Format(result, {data ? data->LocalizeData.GetSpecName(*no) : std::string(),
                                   std::to_string(result.Value)});
        }
        case ResultCode::Battle:
            return Battle(result, team);
        case ResultCode::SkillUp:
            if (hero) LevelRandomCards(*hero, result, 1, 1);
            return result.GetInfo();
        case ResultCode::SkillDown:
            // Starting from level 2 goes with the step of -1: a card at level 2 drops to 1.
            if (hero) LevelRandomCards(*hero, result, 2, -1);
            return result.GetInfo();
        case ResultCode::Encount:
        case ResultCode::None:
            return result.GetInfo();
    }
    // Reached only by a value outside the listed codes; it changes nothing.
    return result.GetInfo();
}

}  // namespace game
