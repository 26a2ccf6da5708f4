/*
 * Plays one quest from offer to outcome. SetQuest shows two choices with their price and rate;
 * Button checks everything that could prevent an outcome, takes the money, rolls, and hands the
 * result to Finish, which shows, saves and offers the way on. ButtonClose tidies the run and
 * continues the scene. The quest's ID in the dungeon record and the rates in the team record
 * outlast the panel, so they are cleared at fixed points and saved.
 */
#include "game/ui/CanvasQuestController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/IDirector.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/data/QuestData.h"
#include "game/records/QuestOutcome.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {

std::string SystemText(const char* key, const std::string& arg) {
    const auto* data = GameManager::Data();
    return data ? data->LocalizeData.GetSystemLocalize(key, arg).value_or(std::string()) : std::string();
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Save() {
    if (GameManager::Instance) GameManager::Instance->AutoSave();
}

// A missing hero record counts as not alive, which keeps the close button hidden in Finish.
bool HeroAlive() {
    auto* hero = GameManager::HeroRecord();
    return hero && hero->GetLP() > 0;
}

}  // namespace

void CanvasQuestController::SetQuest(const std::string& questID, IDirector* director,
                                     std::function<void()> closeAction) {
    _director = director;
    _closeAction = std::move(closeAction);
    const auto* data = GameManager::Data();
    _questParams = data ? data->QuestData.GetQuestParam(questID) : nullptr;
    auto* team = GameManager::TeamRecord();
    Show(CloseObject, false);
    // A missing team ends here too, as neither rates nor money could be read.
    if (!_questParams || !team) {
        // A field naming a quest the tables lack must not trap the player: only leaving remains.
        engine::Debug::LogError("Quest \"" + questID + "\" is not in the quest table.");
        Show(ButtonsObject, false);
        Show(CloseObject, true);
        if (CloseText) CloseText->SetText(UiFactory::UiText("QuestLeave"));
        return;
    }
    // Saved as soon as rates are drawn and before they are shown, so a reloaded run has the rates
    // the player saw.
    if (QuestOutcome::DrawRates(*team, *_questParams)) Save();

    if (QuestImage) QuestImage->sprite = UiFactory::GetSprite(_questParams->Sprite());
    if (InfoText) InfoText->SetText(_questParams->GetInfo());
    bool payable = false;
    for (int i = 0; i < 2; ++i) {
        const int cost = _questParams->GetCost(i);
        if (ButtonTexts[i]) ButtonTexts[i]->SetText(_questParams->GetButtonName(i));
        // A free choice shows an empty price instead of a zero.
        if (GoldTexts[i]) GoldTexts[i]->SetText(cost > 0 ? SystemText("QuestGold", std::to_string(cost)) : "");
        if (RateTexts[i]) RateTexts[i]->SetText(SystemText("QuestRate", std::to_string(team->QuestRate[i])));
        // One affordable choice is enough: with 100 gold and prices of 50 and 500, payable becomes
        // true and the close button stays hidden.
        payable = payable || !team->GetIsLackMoney(cost);
    }
    // With neither choice affordable the player can only walk past the quest.
    if (!payable) {
        Show(CloseObject, true);
        if (CloseText) CloseText->SetText(UiFactory::UiText("QuestLeave"));
    }
}

void CanvasQuestController::Button(int no) {
    auto* team = GameManager::TeamRecord();
    auto* sound = Sound();
    // Indices 0 and 1 are the two choices SetQuest filled. These cases are ignored without a
    // sound, unlike the refusals below.
    if (_isDecided || !_questParams || !team || no < 0 || no > 1) return;
    const int cost = _questParams->GetCost(no);
    const ResultQuest* success = _questParams->GetSuccessedResult(no);
    const ResultQuest* failure = _questParams->GetFailedResult(no);
    // Both outcomes must exist before paying, because the roll has yet to pick one.
    if (!success || !failure || team->GetIsLackMoney(cost)) {
        if (sound) sound->PlayErrorSE();
        return;
    }
    // An outcome the skill engine delivers cannot happen without one: refuse before anything is paid.
    if (!RecordHooks::Get().UseSkill &&
        (QuestOutcome::NeedsSkillEngine(*success) || QuestOutcome::NeedsSkillEngine(*failure))) {
        engine::Debug::LogError("No skill engine in the scene for quest \"" + _questParams->Code() +
                                "\"; nothing was paid.");
        if (sound) sound->PlayErrorSE();
        return;
    }
    // Payment, clearing the quest and _isDecided come before the roll, so a second press cannot
    // pay or roll again. Finish saves them together with the outcome.
    team->UseMoney(cost);
    if (team->DungeonRecord) team->DungeonRecord->QuestID.clear();
    _isDecided = true;

    const int roll = engine::Random::Range(0, 100);
    // Judged by the same QuestRate entry that was shown for this choice, not by a fresh one.
    const bool failed = QuestOutcome::IsFailed(roll, team->QuestRate[no], GameManager::Debug());
    const auto& select = _questParams->Selects()[no];
    ShowEffect(failed ? select.FailEffect() : select.SuccessEffect());
    PlayClip(failed ? select.FailSound() : select.SuccessSound());
    const ResultQuest& result = failed ? *failure : *success;
    Show(ButtonsObject, false);
    if (result.ReusltCode == ResultCode::Gold && sound) sound->PlaySE(SECode::Money);
    // Changes the records, so it must come before Finish, which refreshes the status and saves.
    const std::string text = QuestOutcome::Apply(result, *team);
    Finish(result, text);
}

void CanvasQuestController::Finish(const ResultQuest& result, const std::string& text) {
    // An encounter sets neither the text nor the button caption, so the quest's description stays.
    if (result.ReusltCode != ResultCode::Encount) {
        if (InfoText) InfoText->SetText(text);
        if (CloseText) CloseText->SetText(result.GetButton());
    }
    if (_director) _director->UpdataStatus();
    Save();
    // A hero an outcome felled is the defeat rule's business; the panel offers no way on.
    Show(CloseObject, HeroAlive());
}

void CanvasQuestController::ButtonClose() {
    if (_isClosed) return;
    _isClosed = true;
    if (auto* sound = Sound()) sound->PlayTouchSE();
    auto* team = GameManager::TeamRecord();
    // Without a close action, which also covers a panel that never got one, the rates are not
    // reset and nothing is saved; the panel just goes.
    if (_closeAction) {
        if (team) {
            team->ResetQuestRate();
            // The chain starts the field again on close: a quest left there would open once more.
            if (team->DungeonRecord) team->DungeonRecord->QuestID.clear();
        }
        // Saved before the action runs, so whatever the scene starts next begins from a run
        // without this quest.
        Save();
        auto action = std::move(_closeAction);
        _closeAction = nullptr;
        action();
    }
    if (_animatedDialog)
        _animatedDialog->Destroy();
    else
        engine::GameObject::Destroy(&gameObject());
}

void CanvasQuestController::ShowEffect(const std::string& prefabId) {
    if (prefabId.empty()) return;
    PrefabFactory factory = PrefabData::GetTemplate(prefabId);
    if (!factory) {
        engine::Debug::LogWarning("Quest effect \"" + prefabId + "\" has no template.");
        return;
    }
    // The effect is placed under EffectObject if the template set one, otherwise under the panel
    // itself.
    factory(EffectObject ? &EffectObject->transform() : &gameObject().transform());
}

// Turns a sound name from the quest table into a code; an empty name means silence, without a
// warning.
void CanvasQuestController::PlayClip(const std::string& soundId) {
    if (soundId.empty()) return;
    auto* sound = Sound();
    std::string_view name = soundId;
    // "se_Money" is looked up as "Money"; a name without the prefix is looked up whole.
    if (name.starts_with("se_")) name.remove_prefix(3);
    SECode code{};
    if (!TryParse(name, code)) {
        engine::Debug::LogWarning("Quest sound \"" + soundId + "\" names no sound.");
        return;
    }
    // Checked last, so an unknown name is reported even when no sound manager is present.
    if (sound) sound->PlaySE(code);
}

}  // namespace game
