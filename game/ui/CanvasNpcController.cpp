/*
 * Offers one service of the NPC and carries it out through the team record. SetNpc loads the texts
 * and price; ButtonA checks state and money, then branches by service, while ButtonB sends the NPC
 * away. Trade and condition-up end the panel, recovery keeps it open for another purchase, and
 * remove and level-up open a card list that reports back so the price is shown anew. _isClosed
 * blocks presses once the panel is on its way out.
 */
#include "game/ui/CanvasNpcController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/IDirector.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/NpcData.h"
#include "game/data/PrefabData.h"
#include "game/records/TeamRecord.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {

void Save() {
    if (GameManager::Instance) GameManager::Instance->AutoSave();
}

void Refresh() {
    if (GameManager::Instance && GameManager::Instance->Director) GameManager::Instance->Director->UpdataStatus();
}

}  // namespace

void CanvasNpcController::SetNpc(NpcCode npcCode, std::function<void()> startEvent,
                                 std::function<void()> closeAction) {
    _npcCode = npcCode;
    _startEvent = std::move(startEvent);
    _closeAction = std::move(closeAction);
    const auto* data = GameManager::Data();
    _npcParams = data ? data->NpcData.GetParams(npcCode) : nullptr;
    // The panel still opens, with empty texts; ButtonA then answers with the error sound, while
    // ButtonB works as usual and lets the player go on.
    if (!_npcParams) engine::Debug::LogError("NPC \"" + std::string(NameOf(npcCode)) + "\" is not in the NPC table.");
    if (CaptionText) CaptionText->SetText(_npcParams ? _npcParams->Caption() : std::string());
    if (InfoText) InfoText->SetText(_npcParams ? _npcParams->Info() : std::string());
    if (NpcImage && _npcParams) NpcImage->sprite = UiFactory::GetSprite(_npcParams->Sprite());
    SetCost();
}

void CanvasNpcController::SetCost() {
    auto* team = GameManager::TeamRecord();
    // Kept for display and ShownCost only; ButtonA asks the team for the price again instead of
    // relying on it.
    _cost = team ? team->GetCost(_npcCode) : 0;
    const auto* data = GameManager::Data();
    if (CostText)
        CostText->SetText(data ? data->LocalizeData.GetSystemLocalize("NpcCost", std::to_string(_cost)).value_or("")
                               : std::to_string(_cost));
}

void CanvasNpcController::ButtonA() {
    auto* team = GameManager::TeamRecord();
    auto* sound = Sound();
    if (_isClosed || !team || !_npcParams) {
        if (sound) sound->PlayErrorSE();
        return;
    }
    // At a price of 150 a team with 100 gets the error sound, unless the debug setting FreeMoney
    // skips the check. Nothing is deducted at this point.
    if (!GameManager::Debug().FreeMoney() && team->GetMoney() < team->GetCost(_npcCode)) {
        if (sound) sound->PlayErrorSE();
        return;
    }
    switch (_npcCode) {
        case NpcCode::Trade:
            // Saved before the event starts, so the run already holds the trade. _closeAction is
            // not called here: _startEvent carries the scene on instead.
            team->SetTrade(true, false);
            if (sound) sound->PlayTouchSE();
            Save();
            // The NPC stays on the field: it is met again once the offer is closed.
            if (_startEvent) _startEvent();
            Remove();
            return;
        case NpcCode::Conditionup:
            // A false result means the service did not take place: the panel, the NPC and the save
            // stay as they are.
            if (!team->SetConditionup(true)) {
                if (sound) sound->PlayErrorSE();
                return;
            }
            if (sound) sound->PlaySE(SECode::Cheer);
            // Cleared before saving, so the saved run no longer holds an NPC whose service is used
            // up.
            if (team->DungeonRecord) team->DungeonRecord->NpcID = NpcCode::None;
            Refresh();
            Save();
            if (_closeAction) _closeAction();
            Remove();
            return;
        case NpcCode::Recovery:
            if (!team->SetRecovery(true)) {
                if (sound) sound->PlayErrorSE();
                return;
            }
            if (sound) sound->PlaySE(SECode::Trade);
            // The panel stays, so the next purchase must show the price as it is now. NpcID is
            // kept until the player declines with ButtonB.
            SetCost();
            Refresh();
            Save();
            return;
        case NpcCode::Remove:
            // Only opens the list; nothing is saved or closed here, and the panel waits behind it
            // with its buttons still active.
            if (sound) sound->PlaySE(SECode::Cat);
            OpenSkillList(SkillInfoMode::Remove);
            return;
        case NpcCode::Levelup:
            if (sound) sound->PlaySE(SECode::Katsu);
            OpenSkillList(SkillInfoMode::Levelup);
            return;
        case NpcCode::None:
            return;
    }
}

void CanvasNpcController::ButtonB() {
    if (_isClosed) return;
    if (auto* sound = Sound()) sound->PlayCancelSE();
    // Without a dungeon record there is no NPC to clear, but the panel still saves and closes.
    if (auto* team = GameManager::TeamRecord(); team && team->DungeonRecord)
        team->DungeonRecord->NpcID = NpcCode::None;
    Save();
    if (_closeAction) _closeAction();
    Remove();
}

engine::GameObject* CanvasNpcController::OpenList() const {
    return _list.Get();
}

// A template from the data wins over the built-in list. The mode tells the list which service its
// cards are chosen for.
void CanvasNpcController::OpenSkillList(SkillInfoMode mode) {
    const auto* data = GameManager::Data();
    PrefabFactory factory = data ? PrefabData::GetTemplate(data->PrefabData.SkillListPrefab) : PrefabFactory();
    engine::GameObject* list = factory ? factory(nullptr) : CreateSkillList();
    auto* controller = list ? list->GetComponent<CanvasSkillListController>() : nullptr;
    if (!controller) {
        engine::Debug::LogError("The card list did not open for the NPC's service.");
        return;
    }
    // Held as a reference that is resolved on use, so OpenList does not hand out a plain pointer
    // to a list that may have been destroyed.
    _list = list;
    // The price rises with every card the list pays for; the panel may be gone when the list rebuilds.
    engine::ObjectRef<CanvasNpcController> self(this);
    controller->ShowDeckOriginal(mode, [self] {
        if (auto* npc = self.Get()) npc->SetCost();
    });
}

void CanvasNpcController::Remove() {
    // Set before the removal starts, so a press that arrives while the dialog is still going is
    // refused.
    _isClosed = true;
    if (_animatedDialog)
        _animatedDialog->Destroy();
    else
        engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
