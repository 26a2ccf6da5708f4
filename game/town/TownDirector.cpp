/*
 * Runs a visit to the town from the first frame to the curtain of the next scene. Start ties the
 * hero and the run to the scene, fills the map and hands over to StartEvent, which shows one
 * pending event at a time; closing its panel calls StartEvent again. The service and dungeon
 * handlers pass through IsButton, and purchases refresh the prices with UpdataStatus. TeamStatus
 * is the shared switch: Start sets it to Town, and it becomes Battle or Dungeon before the
 * curtain, after which events and orders are refused.
 */
#include "game/town/TownDirector.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/ConsoleReport.h"
#include "game/core/GameManager.h"
#include "game/core/InfoManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/DungeonParams.h"
#include "game/data/JobParams.h"
#include "game/data/LocalizeData.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/town/ButtonDungeonController.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/EventPanels.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"

namespace game {

TownDirector* TownDirector::Instance = nullptr;

namespace {

// Prefers the manager's database and falls back to the current one; the result can still be null,
// so callers test it.
const DatabaseOperator* Data() {
    const DatabaseOperator* data = GameManager::Data();
    return data ? data : DatabaseOperator::Current();
}

// Level 3 gives three stars; 0 or less gives an empty string.
std::string Stars(int level) {
    std::string out;
    for (int i = 0; i < level; ++i) out += "\u2605";
    return out;
}

// Without a database, or when the key has no text, the result is empty rather than an error.
std::string SystemText(std::string_view key, const std::string& value) {
    const DatabaseOperator* data = Data();
    return data ? data->LocalizeData.GetSystemLocalize(key, value).value_or("") : std::string();
}

// Builds a panel from its prefab factory and looks for the component Face on its root. An empty
// factory or a root without that component yields null, and such a root is destroyed so no useless
// panel stays in the scene.
template <class Face>
Face* OpenFace(const std::string& what, const PrefabFactory& make, engine::Transform* parent) {
    engine::GameObject* root = make ? make(parent) : nullptr;
    if (Face* face = root ? root->GetComponent<Face>() : nullptr) return face;
    if (root) engine::GameObject::Destroy(root);
    // The event stays in the records for when its panel exists; the town stays usable meanwhile.
    engine::Debug::LogError("No " + what + " panel could be built in town; the event waits.");
    return nullptr;
}

}  // namespace

SDL_Color TownDirector::MapTint(int difficulty) {
    switch (difficulty) {
        case 1: return {204, 255, 204, 255};
        case 2: return {255, 204, 204, 255};
        case 3: return {255, 128, 255, 255};
        default: return {255, 255, 255, 255};
    }
}

void TownDirector::Awake() {
    Instance = this;
}

void TownDirector::OnDestroy() {
    // The comparison matters if another director has already taken Instance: this one must not
    // clear a pointer that is no longer its own. The manager's Director is treated the same way.
    if (Instance == this) Instance = nullptr;
    if (GameManager::Instance && GameManager::Instance->Director == this) GameManager::Instance->Director = nullptr;
}

void TownDirector::Start() {
    GameManager* manager = GameManager::Instance;
    if (!manager) {
        GameManager::LoadScene(SceneName::Load);
        return;
    }
    TeamRecord* team = GameManager::TeamRecord();
    PlayRecord* play = GameManager::PlayRecord();
    if (!team || !team->HeroRecord || !play) {
        engine::Debug::LogError("The town was loaded without a hero; returning to the title.");
        GameManager::LoadScene(SceneName::Title);
        return;
    }
    manager->Director = this;
    manager->IsBattleFinish = false;
    UnitRecord* hero = team->HeroRecord.get();
    hero->SpriteObject = HeroObject;

    const DatabaseOperator* data = Data();
    for (ButtonDungeonController* button : ButtonDungeon) {
        const DungeonParams* params = data ? data->DungeonData.GetDungeonParams(button->DungeonCode) : nullptr;
        // A code absent from the database hides its button instead of leaving blank texts on the
        // map.
        if (!params) {
            button->gameObject().SetActive(false);
            continue;
        }
        if (button->DungeonNameText) button->DungeonNameText->SetText(params->GetName());
        if (button->DifficultyText) button->DifficultyText->SetText(Stars(params->DungeonLevel()));
        if (const int clears = team->GetClearNum(button->DungeonCode); clears > 0) button->ShowClearInfo(clears);
        const auto& found = play->DiscoverDungeons;
        const bool discovered = std::find(found.begin(), found.end(), button->DungeonCode) != found.end();
        button->gameObject().SetActive(discovered || GameManager::Debug().FullDungeon());
    }

    if (SoundManager* sound = Sound()) sound->PlayBGM(BGMCode::Town);
    if (HeroStatus) {
        HeroStatus->SetStatus(hero);
        hero->StatusController = HeroStatus;
    }
    team->TeamStatus = TeamStatusCode::Town;
    if (mapImage) mapImage->color = MapTint(GameManager::GameRecord() ? GameManager::GameRecord()->SelectDifficulty : 0);

    // Has to come before StartEvent, which returns at once while the flag is false; IsButton
    // refuses taps on the same condition.
    _started = true;
    ConsoleReport("Town: " + std::to_string(team->GetMoney()) + "G");
    StartEvent();
    // StartEvent can return early with a panel open, so the prices are filled here regardless.
    UpdataStatus();
    manager->ShowTutorial(8);
}

// Takes the first pending item in a fixed order: new job, quest, battle, reward, review request.
// Each branch but the last returns, so with a new job and a quest both waiting the job dialog
// opens first, and closing it brings the quest.
void TownDirector::StartEvent() {
    TeamRecord* team = GameManager::TeamRecord();
    PlayRecord* play = GameManager::PlayRecord();
    GameRecord* record = GameManager::GameRecord();
    // The scene is leaving for a battle: nothing more opens over it.
    if (!_started || !team || !play || !record || team->TeamStatus != TeamStatusCode::Town) return;
    const DatabaseOperator* data = Data();
    const PrefabData* prefabs = data ? &data->PrefabData : nullptr;

    if (play->NewJob != JobCode::None) {
        const JobCode job = play->NewJob;
        // Cleared before the dialog is built: ShowNewJob calls StartEvent directly when the dialog
        // fails, and a code still set would send the two round in circles.
        play->NewJob = JobCode::None;
        ShowNewJob(job);
        return;
    }

    DungeonRecord* dungeon = GameManager::DungeonRecord();
    if (dungeon && !dungeon->QuestID.empty()) {
        OpenQuest(dungeon->QuestID, prefabs);
        return;
    }
    if (dungeon && !dungeon->Monsters.empty()) {
        const int count = dungeon->GetMosnterCount();
        ConsoleReport("Town: battle with " + std::to_string(count) + (count == 1 ? " monster" : " monsters"));
        team->BattleRecord = std::make_shared<BattleRecord>();
        team->HeroRecord->InitBattle(count);
        // The status leaves Town before the curtain starts, so a StartEvent or a tap arriving
        // during the transition finds the town closed.
        team->TeamStatus = TeamStatusCode::Battle;
        GameManager::Instance->LoadSceneOnCurtain(SceneName::Battle, TransitionMode::Normal);
        return;
    }

    // An empty reward with no experience to book is what a reload leaves of an absent one.
    if (team->RewardStatus && !team->RewardStatus->HasOffer() && team->HeroRecord->GetGainExp() == 0)
        team->RewardStatus = nullptr;
    if (team->RewardStatus) {
        OpenReward(prefabs);
        return;
    }

    const auto& found = play->DiscoverDungeons;
    // 0 means not answered yet; CanvasReviewController writes 1 or 2. The request also waits until
    // Waterfall is among the discovered dungeons.
    if (record->Review == 0 && ReviewDialog &&
        std::find(found.begin(), found.end(), DungeonCode::Waterfall) != found.end())
        ReviewDialog->Open();
    UpdataStatus();
}

void TownDirector::ShowNewJob(JobCode job) {
    const DatabaseOperator* data = Data();
    const JobParams* params = data ? data->JobData.GetJobParams(job) : nullptr;
    if (SoundManager* sound = Sound()) sound->PlaySE(SECode::Levelup);
    ConsoleReport("Town: new job " + ToString(job));
    engine::GameObject* dialog = CreateMessageDialog(DialogParent);
    auto* controller = dialog ? dialog->GetComponent<CanvasDialogController>() : nullptr;
    // Without a dialog the announcement is dropped, as NewJob is already cleared, and the rest of
    // the chain goes on at once.
    if (!controller) {
        StartEvent();
        return;
    }
    // A job missing from the database is announced by its code and without an icon.
    controller->ShowInfo(SystemText("NewJob", params ? params->GetName() : ToString(job)),
                         params ? UiFactory::GetSprite(params->Icon) : nullptr);
    // The announcement comes alone; the rest of the chain follows once it is read.
    controller->OnClosed = [this] { StartEvent(); };
}

// Shows the quest and returns to StartEvent through the callback. If no panel opens, only the
// status is refreshed: QuestID is still set, so calling StartEvent here would try the same quest
// again without end.
void TownDirector::OpenQuest(const std::string& questID, const PrefabData* prefabs) {
    ConsoleReport("Town: quest " + questID);
    if (auto* panel = OpenFace<IQuestPanel>("quest", prefabs ? PrefabData::GetTemplate(prefabs->QuestPrefab)
                                                              : PrefabFactory{}, DialogParent))
        panel->SetQuest(questID, this, [this] { StartEvent(); });
    else
        UpdataStatus();
}

// Hands the panel the reward held by the team record, which StartEvent has found not to be null.
// The failure path avoids StartEvent for the same reason as in OpenQuest.
void TownDirector::OpenReward(const PrefabData* prefabs) {
    ConsoleReport("Town: reward");
    if (auto* panel = OpenFace<IRewardPanel>("reward", prefabs ? PrefabData::GetTemplate(prefabs->RewardPrefab)
                                                                : PrefabFactory{}, DialogParent))
        panel->SetReward(GameManager::TeamRecord()->RewardStatus, this, [this] { StartEvent(); });
    else
        UpdataStatus();
}

// Reads the five service prices afresh from GetCost, so it has to run after a purchase has raised
// them. A text that is not set is skipped.
void TownDirector::UpdataStatus() {
    if (HeroStatus) HeroStatus->UpdateStatus();
    const TeamRecord* team = GameManager::TeamRecord();
    if (!team) return;
    auto price = [team](engine::Text* text, NpcCode code) {
        if (text) text->SetText(SystemText("NpcCost", std::to_string(team->GetCost(code))));
    };
    price(InnConstText, NpcCode::Recovery);
    price(TrainingCostText, NpcCode::Levelup);
    price(RemoveCostText, NpcCode::Remove);
    price(CheerCostText, NpcCode::Conditionup);
    price(ShopCostText, NpcCode::Trade);
}

bool TownDirector::IsButton() const {
    // Once the town is left (a battle or a dungeon behind the curtain) its buttons take no more orders.
    const TeamRecord* team = GameManager::TeamRecord();
    if (!_started || !team || team->TeamStatus != TeamStatusCode::Town) return false;
    // With no InfoManager the information window counts as closed and taps go through.
    return !InfoManager::instance || InfoManager::instance->IsButton;
}

// The purchase has already succeeded or failed in the caller; paid is its result. The name serves
// only the console report.
void TownDirector::UseService(const char* name, bool paid) {
    if (!paid) {
        if (SoundManager* sound = Sound()) sound->PlayErrorSE();
        return;
    }
    ConsoleReport(std::string("Town: ") + name + ", " + std::to_string(GameManager::TeamRecord()->GetMoney()) + "G left");
    if (SoundManager* sound = Sound()) sound->PlaySE(SECode::Trade);
    UpdataStatus();
}

void TownDirector::ButtonInn() {
    TeamRecord* team = GameManager::TeamRecord();
    if (!IsButton() || !team) return;
    // SetRecovery runs as an argument, before UseService is entered, so the IsButton test must
    // stay above this line: a test inside UseService would come too late.
    UseService("inn", team->SetRecovery(true));
}

// Checks the price without taking it, since payment is per card in the list. A purse that is short
// gets the error sound and no list; the debug switch FreeMoney skips this test.
void TownDirector::OpenDeckService(const char* name, NpcCode code, SkillInfoMode mode) {
    TeamRecord* team = GameManager::TeamRecord();
    if (!IsButton() || !team) return;
    if (!GameManager::Debug().FreeMoney() && team->GetIsLackMoney(team->GetCost(code))) {
        if (SoundManager* sound = Sound()) sound->PlayErrorSE();
        return;
    }
    const DatabaseOperator* data = Data();
    PrefabFactory factory = data ? PrefabData::GetTemplate(data->PrefabData.SkillListPrefab) : PrefabFactory();
    engine::GameObject* root = factory ? factory(nullptr) : CreateSkillList(nullptr);
    auto* list = root ? root->GetComponent<CanvasSkillListController>() : nullptr;
    if (!list) {
        if (root) engine::GameObject::Destroy(root);
        engine::Debug::LogError(std::string("The card list of the ") + name + " did not open.");
        if (SoundManager* sound = Sound()) sound->PlayErrorSE();
        return;
    }
    if (SoundManager* sound = Sound()) sound->PlayTouchSE();
    ConsoleReport(std::string("Town: ") + name);
    // Each card paid for rebuilds the list, which refreshes this town's prices through UpdataStatus.
    list->ShowDeckOriginal(mode, nullptr);
    UpdataStatus();
}

void TownDirector::ButtonTraining() { OpenDeckService("training", NpcCode::Levelup, SkillInfoMode::Levelup); }

void TownDirector::ButtonDelete() { OpenDeckService("removal", NpcCode::Remove, SkillInfoMode::Remove); }

void TownDirector::ButtonCheer() {
    TeamRecord* team = GameManager::TeamRecord();
    if (!IsButton() || !team) return;
    UseService("cheer", team->SetConditionup(true));
}

void TownDirector::ButtonTrade() {
    TeamRecord* team = GameManager::TeamRecord();
    if (!IsButton() || !team) return;
    // The purse is tested before SetTrade is called, so a short purse puts nothing up for sale.
    if (team->GetIsLackMoney(team->GetCost(NpcCode::Trade)) || !team->SetTrade(true, false)) {
        if (SoundManager* sound = Sound()) sound->PlayErrorSE();
        return;
    }
    if (SoundManager* sound = Sound()) sound->PlayTouchSE();
    ConsoleReport("Town: shop");
    // StartEvent is what opens the panel with the wares, by way of the team's RewardStatus.
    StartEvent();
    UpdataStatus();
}

void TownDirector::ButtonDungeonSelect(DungeonCode dungeonCode) {
    const DatabaseOperator* data = Data();
    const DungeonParams* params = data ? data->DungeonData.GetDungeonParams(dungeonCode) : nullptr;
    if (!IsButton() || !params || !DungeonDialog) return;
    if (SoundManager* sound = Sound()) sound->PlayTouchSE();
    // Stored before the branch because the Go buttons of both dialogs end in GoDungeon, which
    // reads it.
    SelectDungeonCode = dungeonCode;
    // The Tower dialog gets its picture and texts when it is built, so the fields below are left
    // alone. Without such a dialog the Tower uses the common one.
    if (dungeonCode == DungeonCode::Tower && TowerDialog) {
        if (TowerEffect) TowerEffect->SetActive(false);
        TowerDialog->Open();
        StartRoutine(ShowTowerEffect());
        return;
    }
    if (SelectDungeonImage) SelectDungeonImage->sprite = UiFactory::GetSprite(params->GetIcon());
    if (SelectDungeonText) SelectDungeonText->SetText(params->GetName());
    if (SelectDungeonDifficulty) SelectDungeonDifficulty->SetText(Stars(params->DungeonLevel()));
    const PlayRecord* play = GameManager::PlayRecord();
    // Level 0 stands for no clear and selects the other text.
    const int level = play ? play->GetClearLevel(dungeonCode) : 0;
    if (SelectDungeonInfo)
        SelectDungeonInfo->SetText(level != 0 ? SystemText("ClearDungeon", std::to_string(level))
                                              : SystemText("NoClearDungeon", ""));
    DungeonDialog->Open();
}

void TownDirector::GoDungeon() {
    TeamRecord* team = GameManager::TeamRecord();
    if (!IsButton() || !team || SelectDungeonCode == DungeonCode::None || !GameManager::Instance) return;
    if (SoundManager* sound = Sound()) sound->PlayTouchSE();
    team->ResetCost();
    team->SetStartDungeon(SelectDungeonCode);
    // Moves the status off Town before the curtain, so a second tap on Go fails at IsButton.
    team->TeamStatus = TeamStatusCode::Dungeon;
    ConsoleReport("Town: entering " + ToString(SelectDungeonCode));
    GameManager::Instance->LoadSceneOnCurtain(SceneName::Dungeon, TransitionMode::Normal);
}

// Waits half a second, then checks again, since ButtonTowerCancel may have closed the dialog in
// the meantime and the decoration must then stay hidden.
engine::Routine TownDirector::ShowTowerEffect() {
    co_await engine::WaitSeconds(0.5);
    if (TowerEffect && TowerDialog && TowerDialog->IsOpen()) TowerEffect->SetActive(true);
}

void TownDirector::ButtonTowerCancel() {
    if (!TowerDialog) return;
    if (SoundManager* sound = Sound()) sound->PlayCancelSE();
    if (TowerEffect) TowerEffect->SetActive(false);
    TowerDialog->Close();
}

// SelectDungeonCode keeps the cancelled dungeon; the next accepted ButtonDungeonSelect overwrites
// it.
void TownDirector::ButtonDungeonCancel() {
    if (!DungeonDialog) return;
    if (SoundManager* sound = Sound()) sound->PlayCancelSE();
    DungeonDialog->Close();
}

}  // namespace game
