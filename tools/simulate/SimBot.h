#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/records/EquipmentStatus.h"
#include "game/records/SkillRecord.h"

namespace game {
class PlayRecord;
class QuestParams;
class TeamRecord;
class UnitRecord;
}  // namespace game

namespace sim {

/// The decisions of a reasonable player, from what the screens show: the cards' previews, the
/// monsters' next skills, the two fields ahead, the quest's rates and prices. Random only where a
/// player would shrug (engine::Random, so a seed replays them).
class SimBot {
  public:
    using Monsters = std::vector<std::shared_ptr<game::UnitRecord>>;

    /// Whether the hero can pay the card now (skill, arrow and material points).
    static bool IsAffordable(const game::SkillRecord& card, game::UnitRecord& hero);
    /// Life the card's damage elements take from `target` as previewed (every repetition; a card
    /// aimed at all takes it from each).
    static int PreviewDamage(const game::SkillRecord& card, game::UnitRecord& hero, game::UnitRecord& target);
    /// Guard and life the card gives the hero as previewed.
    static int PreviewGuard(const game::SkillRecord& card, game::UnitRecord& hero);
    static int PreviewHeal(const game::SkillRecord& card, game::UnitRecord& hero);
    /// What the card costs its user in life (a blood price), before guard.
    static int PreviewSelfDamage(const game::SkillRecord& card, game::UnitRecord& hero);
    /// What the living, able monsters' next skills would take from the hero, before its guard.
    static int IncomingDamage(game::UnitRecord& hero, const Monsters& monsters);

    /// The card to play next from the hand (aiming the hero at its target), or null to end the turn.
    /// `refused` are cards the engine turned down this turn.
    game::SkillRecordPtr ChooseCard(game::UnitRecord& hero, const Monsters& monsters,
                                    const std::vector<game::SkillRecordPtr>& refused) const;
    /// The item slot to use now, or -1.
    int ChooseItem(game::UnitRecord& hero) const;

    /// The turn at the junction: 0 left, 1 right.
    int ChooseTurn(const game::TeamRecord& team) const;
    /// The quest choice to take (0 or 1), or -1 to walk past.
    int ChooseQuest(const game::QuestParams& quest, const game::TeamRecord& team) const;
    /// The reward card to take, or -1 to pass.
    int ChooseSkill(const std::vector<game::SkillRecordPtr>& offers, game::UnitRecord& hero) const;
    /// The equipment to take, or -1.
    int ChooseEquipment(const std::vector<game::EquipmentStatusPtr>& offers) const;
    /// The item to take, or -1.
    int ChooseItem(const std::vector<game::SkillRecordPtr>& offers, game::UnitRecord& hero) const;
    /// The weakest card of the deck, for a swap when the deck is full.
    int WeakestCard(game::UnitRecord& hero) const;
    /// Spends fame on permanent upgrades the way a returning player would: food first, then the specs
    /// in turn, as long as the fame lasts.
    static void BuyUpgrades(game::PlayRecord& play);

    /// A card's worth to the bot in the hero's hands: what it does per point it costs.
    static int CardValue(const game::SkillRecord& card, game::UnitRecord& hero);
};

}  // namespace sim
