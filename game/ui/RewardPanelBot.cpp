/*
 * Chooses one tap per call on the reward panel, by fixed rules and weighted draws. Move finds the
 * panel by name, settles a message lying over it, then tests the groups in a fixed order, and the
 * first open one decides the move. Child and TapAny let only active objects through, and
 * PanelBots::Tap refuses null, so a missing button ends in false. Adding, removing or reordering
 * draws changes what a given seed replays.
 */
#include "game/ui/RewardPanelBot.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/CanvasRewardController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/RewardPrefabs.h"

namespace game {

namespace {

bool Chance(int percent) {
    return engine::Random::Range(0, 100) < percent;
}

// Gives null when the group is missing or hidden as well as when the child is, so a single call
// tests whether a group is open and fetches its button.
engine::GameObject* Child(engine::GameObject* group, const std::string& path) {
    if (!group || !group->activeInHierarchy()) return nullptr;
    engine::Transform* found = group->transform().Find(path);
    return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
}

// Taps one of the shown objects at random.
bool TapAny(const std::vector<engine::GameObject*>& objects) {
    // Filtering before the draw spreads the chance evenly over the objects that can be tapped.
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* o : objects)
        if (o && o->activeInHierarchy()) shown.push_back(o);
    if (shown.empty()) return false;
    return PanelBots::Tap(shown[engine::Random::Range(0, static_cast<int>(shown.size()))]);
}

}  // namespace

bool RewardPanelBot::Move() {
    engine::GameObject* root = engine::GameObject::Find(REWARD_PREFAB);
    auto* panel = root ? root->GetComponent<CanvasRewardController>() : nullptr;
    if (!panel || panel->IsClosed()) return false;
    // The message of a failed advertisement sits over the panel; reading it done, close it.
    if (engine::GameObject::Find("MessageDialog")) return PanelBots::Tap("MessageDialog/Window/CloseButton");

    // Tested before the card offer, which stays active underneath this list; the other way round
    // the bot would aim at covered buttons.
    if (panel->ChangeSkillObject && panel->ChangeSkillObject->activeInHierarchy()) {
        if (Chance(20)) return PanelBots::Tap(Child(panel->ChangeSkillObject, "BackButton"));
        std::vector<engine::GameObject*> cards;
        for (engine::Transform* card : panel->SkillLayout->children()) cards.push_back(&card->gameObject());
        return TapAny(cards);
    }
    if (panel->ChangeObject && panel->ChangeObject->activeInHierarchy()) {
        if (Chance(25)) return PanelBots::Tap(Child(panel->ChangeObject, "BackButton"));
        return TapAny(panel->ButtonChanges);
    }
    // The open button comes first when it is shown. Otherwise the advertisement gets 40 draws in
    // 100 if its button is enabled, and leaving gets the rest.
    if (panel->SpecialRewardObject && panel->SpecialRewardObject->activeInHierarchy()) {
        if (panel->OpenButtonObject->activeInHierarchy()) return PanelBots::Tap(panel->OpenButtonObject);
        if (panel->AdButtonObject->interactable && Chance(40))
            return PanelBots::Tap(&panel->AdButtonObject->gameObject());
        return PanelBots::Tap(Child(panel->SpecialRewardObject, "Choices/LeaveButton"));
    }
    if (engine::GameObject* take = Child(panel->MoneyRewardObject, "TakeButton")) return PanelBots::Tap(take);
    if (engine::GameObject* take = Child(panel->MaterialRewardObject, "TakeButton"))
        return PanelBots::Tap(take);
    // Each chance applies to what the earlier ones left over. With the reset button shown that
    // makes 10% reroll, 13.5% pass (0.9 * 0.15), 30.6% selecting a slot and 45.9% pressing take.
    if (panel->SpecRewardObject && panel->SpecRewardObject->activeInHierarchy()) {
        if (panel->ButtonResetObject->activeInHierarchy() && Chance(10))
            return PanelBots::Tap(panel->ButtonResetObject);
        if (Chance(15)) return PanelBots::Tap(Child(panel->SpecRewardObject, "Buttons/PassButton"));
        if (Chance(40)) return TapAny(panel->ButtonSpecs);
        return PanelBots::Tap(panel->GetButtonObject);
    }
    if (panel->SkillRewardObject && panel->SkillRewardObject->activeInHierarchy()) {
        if (panel->ButtonSkillResetObject->activeInHierarchy() && Chance(10))
            return PanelBots::Tap(panel->ButtonSkillResetObject);
        if (panel->ButtonPassObject->activeInHierarchy() && Chance(15))
            return PanelBots::Tap(panel->ButtonPassObject);
        // Selecting a card does not take it; a later move has to reach the take button below.
        if (Chance(40)) {
            std::vector<engine::GameObject*> cards;
            for (ButtonCardController* card : panel->OfferCards()) cards.push_back(&card->gameObject());
            return TapAny(cards);
        }
        return PanelBots::Tap(panel->SkillGetButtonObject);
    }
    // No group is open, so the move is left to whichever bot is asked next.
    return false;
}

}  // namespace game
