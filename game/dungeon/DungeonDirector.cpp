/*
 * Drives a dungeon run as a state machine held in moveMode: 0 waits for the forward button, 1
 * walks to the junction, 2 waits for a turn, and 3 to 5 carry the old and the new floor root
 * through that turn. Start binds the hero and builds the first floor; StartEvent then reads the
 * floor's records and opens a panel, loads the battle or offers the way on. Panels receive
 * StartEvent as their callback, so one event can lead to the next. Walk moves the scenery and
 * calls StartEvent again once a turn is complete.
 */
#include "game/dungeon/DungeonDirector.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/ConsoleReport.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/DungeonParams.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/CreateDirector.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/EventPanels.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"

namespace game {

DungeonDirector* DungeonDirector::Instance = nullptr;

namespace {

void PlaySE(SECode code) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(code);
}

std::string FloorText() {
    const TeamRecord* team = GameManager::TeamRecord();
    return "Floor " + std::to_string(team ? team->GetProgress() : 0) + ": ";
}

// Falls back to the current database when the manager holds none. With neither, the result is null
// and callers go on with an empty factory, which takes them down their missing-panel path.
const PrefabData* Prefabs() {
    const DatabaseOperator* data = GameManager::Data();
    if (!data) data = DatabaseOperator::Current();
    return data ? &data->PrefabData : nullptr;
}

float Z(engine::GameObject* o) { return o->transform().localPosition.z; }
float X(engine::GameObject* o) { return o->transform().localPosition.x; }
void SetZ(engine::GameObject* o, float z) { o->transform().localPosition.z = z; }
void SetX(engine::GameObject* o, float x) { o->transform().localPosition.x = x; }

}  // namespace

void DungeonDirector::Awake() {
    Instance = this;
}

void DungeonDirector::OnDestroy() {
    // Awake overwrites Instance, so another director may have taken it over by now; each pointer
    // is cleared only while it still names this object.
    if (Instance == this) Instance = nullptr;
    if (GameManager::Instance && GameManager::Instance->Director == this) GameManager::Instance->Director = nullptr;
}

void DungeonDirector::Start() {
    GameManager* manager = GameManager::Instance;
    if (!manager) {
        GameManager::LoadScene(SceneName::Load);
        return;
    }
    TeamRecord* team = GameManager::TeamRecord();
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    dungeonParams = dungeon ? dungeon->GetDungeonParams() : nullptr;
    if (!team || !team->HeroRecord || !dungeonParams) {
        // A save without a dungeon has nowhere to walk; the title is the one safe place.
        engine::Debug::LogError("The dungeon scene was loaded without a hero or a dungeon; returning to the title.");
        GameManager::LoadScene(SceneName::Title);
        return;
    }
    manager->Director = this;
    manager->IsBattleFinish = false;
    UnitRecord* hero = team->HeroRecord.get();
    hero->SpriteObject = HeroObject;
    if (HeroStatus) {
        HeroStatus->SetStatus(hero);
        hero->StatusController = HeroStatus;
    }
    // StartEvent returns at once unless the team has this status, so it has to be set before the
    // call at the end of Start.
    team->TeamStatus = TeamStatusCode::Dungeon;

    if (DungeonInfoImage) {
        DungeonInfoImage->sprite = UiFactory::GetSprite(dungeonParams->GetIcon());
        DungeonInfoImage->gameObject().SetActive(DungeonInfoImage->sprite != nullptr);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(dungeonParams->BGMCode);

    engine::GameObject* root = NewFloorRoot("DungeonObject", 0, 0);
    _dungeonObject = engine::ObjectRef<engine::GameObject>(root);
    if (CreateDirector) CreateDirector->CreateDungeon(dungeonParams->Parts, &root->transform());
    // Both buttons start hidden, because the floor's events come first; StartEvent shows the one
    // that fits when nothing is pending.
    if (ButtonForwardObject) ButtonForwardObject->SetActive(false);
    if (ButtonTurnObject) ButtonTurnObject->SetActive(false);

    // StartEvent and Update both test this flag. It is set only once the records, the scenery root
    // and the buttons are ready, and the early returns above leave it false, so a scene on its way
    // out never walks.
    _started = true;
    StartEvent();
    UpdataStatus();
    manager->ShowTutorial(19);
}

engine::GameObject* DungeonDirector::NewFloorRoot(const std::string& name, float x, float z) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform().localPosition = {x, 0, z};
    return root;
}

// Serves at most one event per call, in the order quest, battle, reward, NPC. A floor with both a
// quest and monsters opens the quest, and the battle starts on a later call that finds QuestID
// empty. With no event left it restores a saved junction or shows the forward button. When the
// food is gone it does nothing, since UpdataStatus handles the end of the run.
void DungeonDirector::StartEvent() {
    TeamRecord* team = GameManager::TeamRecord();
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    if (!_started || !team || !dungeon || team->TeamStatus != TeamStatusCode::Dungeon || team->GetFood() == 0) return;
    const PrefabData* prefabs = Prefabs();

    if (!dungeon->QuestID.empty()) {
        ConsoleReport(FloorText() + "quest " + dungeon->QuestID);
        if (auto* panel = OpenPanel<IQuestPanel>("quest", prefabs ? PrefabData::GetTemplate(prefabs->QuestPrefab)
                                                                    : PrefabFactory{}))
            panel->SetQuest(dungeon->QuestID, this, [this] { StartEvent(); });
        return;
    }

    if (!dungeon->Monsters.empty()) {
        const int count = dungeon->GetMosnterCount();
        ConsoleReport(FloorText() + "battle with " + std::to_string(count) + (count == 1 ? " monster" : " monsters"));
        // The battle record and the hero's battle state are prepared for this monster count before
        // the scene change is requested.
        team->BattleRecord = std::make_shared<BattleRecord>();
        team->HeroRecord->InitBattle(count);
        GameManager::Instance->Flow().Stage().StopMusic();
        PlaySE(SECode::Encount);
        GameManager::Instance->LoadSceneOnCurtain(SceneName::Battle, TransitionMode::Encount);
        return;
    }

    // An empty reward with no experience to book is what a reload leaves of an absent one.
    if (team->RewardStatus && !team->RewardStatus->HasOffer() && team->HeroRecord &&
        team->HeroRecord->GetGainExp() == 0)
        team->RewardStatus = nullptr;
    if (team->RewardStatus) {
        ConsoleReport(FloorText() + "reward");
        if (auto* panel = OpenPanel<IRewardPanel>("reward", prefabs ? PrefabData::GetTemplate(prefabs->RewardPrefab)
                                                                      : PrefabFactory{}))
            panel->SetReward(team->RewardStatus, this, [this] { StartEvent(); });
        return;
    }

    if (dungeon->NpcID != NpcCode::None) {
        ConsoleReport(FloorText() + "NPC " + ToString(dungeon->NpcID));
        if (auto* panel = OpenPanel<INpcPanel>("NPC", prefabs ? prefabs->GetPrefab(PrefabCode::CanvasNPC)
                                                              : PrefabFactory{}))
            panel->SetNpc(dungeon->NpcID, [this] { StartEvent(); }, [this] { StartEvent(); });
        return;
    }

    // Walk sets IsJunction just before its autosave and ButtonTurn clears it, so a true value here
    // means the run stopped between the two. Pending events are still served before this point is
    // reached.
    if (team->IsJunction) {
        // Relaunched at the junction: the corridor was walked already.
        if (engine::GameObject* current = _dungeonObject.Get()) SetZ(current, JUNCTION_Z);
        // ButtonTurn accepts a tap only in mode 2, so a restored junction needs the same mode as
        // one reached on foot.
        moveMode = 2;
        UpdataStatus();
        ArriveAtJunction();
        return;
    }
    ShowForward();
    UpdataStatus();
}

// A null root covers both an empty factory and one that returned nothing; a root that does exist
// lacks the requested controller and is destroyed.
void DungeonDirector::PanelMissing(const std::string& what, engine::GameObject* root) {
    if (root) {
        // A template that is not the panel it was asked for would sit on screen with nothing to answer.
        engine::Debug::LogError("The " + what + " panel's template built an object without its controller.");
        engine::GameObject::Destroy(root);
    } else {
        engine::Debug::LogError("No " + what + " panel template is registered; the event is skipped for now.");
    }
    // The event stays in the records and opens once its panel is there; the walk goes on meanwhile.
    ShowForward();
    UpdataStatus();
}

void DungeonDirector::ShowForward() {
    if (ButtonTurnObject) ButtonTurnObject->SetActive(false);
    if (ButtonForwardObject) ButtonForwardObject->SetActive(true);
}

// Besides redrawing the hero's status and both side previews, this is where running out of food is
// noticed. A turn that eats the last food therefore ends the run in the refresh at the end of
// ButtonTurn.
void DungeonDirector::UpdataStatus() {
    if (HeroStatus) HeroStatus->UpdateStatus();
    UpdateInfo(0, LeftInfoObject, LeftInfoImage, LeftInfoText);
    UpdateInfo(1, RightInfoObject, RightInfoImage, RightInfoText);
    TeamRecord* team = GameManager::TeamRecord();
    // Start resets IsBattleFinish to false; while it is true, a refresh with no food does not call
    // FoodNothing.
    if (team && team->GetFood() == 0 && GameManager::Instance && !GameManager::Instance->IsBattleFinish) {
        // The result is shown once; later refreshes of the same run find the run already over.
        ConsoleReport(FloorText() + "out of food, the run is over");
        GameManager::Instance->FoodNothing();
    }
}

// Previews the floor behind one side, 0 for left and 1 for right. The plate is visible only when
// the next record names an icon, so the old sprite may stay on the image while it is hidden. Three
// monsters give the label "x3"; with none the label is written empty, which removes an earlier
// count.
void DungeonDirector::UpdateInfo(int side, engine::GameObject* object, engine::Image* image, engine::Text* text) {
    TeamRecord* team = GameManager::TeamRecord();
    const DungeonRecord* next = team ? team->NextDungeonRecords[side].get() : nullptr;
    const std::string icon = next ? next->GetIcon() : std::string();
    if (image && !icon.empty()) image->sprite = UiFactory::GetSprite(icon);
    if (object) object->SetActive(!icon.empty());
    if (text) {
        const int count = next ? next->GetMosnterCount() : 0;
        std::string label;
        if (count > 0) label.append("x").append(std::to_string(count));
        text->SetText(label);
    }
}

void DungeonDirector::ButtonMove() {
    // Mode 0 also covers the time an event is pending or its panel is open. Testing the button as
    // well rejects a walk until ShowForward has offered one.
    if (moveMode != 0 || !ButtonForwardObject || !ButtonForwardObject->activeSelf()) return;
    ButtonForwardObject->SetActive(false);
    PlaySE(SECode::Move);
    if (UnitRecord* hero = GameManager::HeroRecord()) hero->ConditionRecord().DecreaseCondition(DicreaseCode::Move, "");
    UpdataStatus();
    moveMode = 1;
}

// Opens the food event when FoodBag is at or below zero or the debug switch asks for it. This is a
// different test from GetFood() == 0, which ends the run. The turn buttons appear when the panel
// calls back, or at once when no panel is needed or none could be built.
void DungeonDirector::ArriveAtJunction() {
    TeamRecord* team = GameManager::TeamRecord();
    if (team && (team->FoodBag <= 0 || GameManager::Debug().IsFood())) {
        if (ButtonForwardObject) ButtonForwardObject->SetActive(false);
        ConsoleReport(FloorText() + "food event");
        const PrefabData* prefabs = Prefabs();
        // OpenPanel is not used here because its failure path shows the forward button. ButtonMove
        // ignores that button in mode 2, so the hero would be stuck at the junction.
        PrefabFactory make = prefabs ? prefabs->GetPrefab(PrefabCode::CanvasFood) : PrefabFactory{};
        engine::GameObject* root = make ? make(DialogParent) : nullptr;
        if (auto* panel = root ? root->GetComponent<IFoodPanel>() : nullptr) {
            panel->SetFood([this] { ShowTurnButtons(); });
            return;
        }
        if (root) engine::GameObject::Destroy(root);
        // Without its panel the food event cannot run; the turn must stay possible.
        engine::Debug::LogError("No food panel template is registered; the turn buttons are shown.");
    }
    ShowTurnButtons();
}

void DungeonDirector::ShowTurnButtons() {
    if (ButtonForwardObject) ButtonForwardObject->SetActive(false);
    if (ButtonTurnObject) ButtonTurnObject->SetActive(true);
    if (GameManager::Instance) GameManager::Instance->ShowTutorial(22);
}

void DungeonDirector::ButtonTurn(int direct) {
    TeamRecord* team = GameManager::TeamRecord();
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    // The mode check also rejects a second tap, since the first one moves on to mode 3 and mode 2
    // returns only at the next junction.
    if (moveMode != 2 || !team || !dungeon || !dungeonParams) return;
    if (ButtonTurnObject) ButtonTurnObject->SetActive(false);
    PlaySE(SECode::Move);
    team->IsJunction = false;
    team->AddProgress();
    team->EatFood(1);
    // The fame comes from the floor being left, so it is booked before ChangeDungeonToNextDungeon
    // moves the team's records on.
    if (PlayRecord* play = GameManager::PlayRecord()) play->AddGainFame(dungeon->GetRewardLevel());
    team->ChangeDungeonToNextDungeon(direct);

    // The new floor starts ahead and to one side: at x 3, z 18 for a right turn and x -3, z 18 for
    // a left one. Mode 3 draws both roots 4 units closer, taking the old one from -8 to -12 and
    // the new one from 18 to 14. Changing one of these stops means adjusting the others, or the
    // new floor jumps when it snaps into place.
    engine::GameObject* next = NewFloorRoot("NextDungeonObject", direct != 0 ? SIDE_X : -SIDE_X, NEXT_FLOOR_Z);
    _nextDungeonObject = engine::ObjectRef<engine::GameObject>(next);
    // Any nonzero `direct` counts as right; the sign picks the sliding direction in mode 4.
    moveDirect = direct != 0 ? 1 : -1;
    if (CreateDirector) CreateDirector->CreateDungeon(dungeonParams->Parts, &next->transform());
    moveMode = 3;
    UpdataStatus();
}

void DungeonDirector::Update() {
    if (_started) Walk(engine::Time::deltaTime());
}

// Moves the roots by speed times `dt` in modes 1, 3, 4 and 5; modes 0 and 2 wait for a button. The
// last step of a phase is cut off at its stop and the frame ends there, so a long frame cannot
// overshoot. At moveSpeed 10 and a `dt` of 0.1 the corridor needs eight frames from 0 to -8, and
// the ninth handles the arrival.
void DungeonDirector::Walk(float dt) {
    engine::GameObject* current = _dungeonObject.Get();
    if (!current) return;
    engine::GameObject* next = _nextDungeonObject.Get();
    // A phase that ends hands over to the next one in the same frame, which then moves by this frame.
    for (;;) {
        switch (moveMode) {
            case 1: {
                if (Z(current) > JUNCTION_Z) {
                    SetZ(current, std::max(Z(current) - dt * moveSpeed, JUNCTION_Z));
                    return;
                }
                TeamRecord* team = GameManager::TeamRecord();
                if (!team || !dungeonParams) return;
                // The last corridor ends in the clear instead of a junction: with FloorNum 10,
                // arriving at progress 9 opens a junction and arriving at progress 10 clears the
                // dungeon.
                if (team->GetProgress() >= dungeonParams->FloorNum) {
                    ClearDungeon();
                    return;
                }
                moveMode = 2;
                // Set before AutoSave so that the saved run carries the flag and StartEvent can
                // put the corridor back at the junction after a reload.
                team->IsJunction = true;
                if (GameManager::Instance) GameManager::Instance->AutoSave();
                ArriveAtJunction();
                return;
            }
            case 3: {
                if (!next) return;
                if (Z(current) > INTO_JUNCTION_Z) {
                    const float step = dt * turnSpeed;
                    // The final step writes both stops outright instead of subtracting, which
                    // drops rounding errors. From -11.5 a step of 0.8 would reach -12.3, so the
                    // old root is set to -12 and the new one to 14.
                    if (Z(current) - step <= INTO_JUNCTION_Z) {
                        SetZ(current, INTO_JUNCTION_Z);
                        SetZ(next, NEXT_AT_JUNCTION_Z);
                    } else {
                        SetZ(current, Z(current) - step);
                        SetZ(next, Z(next) - step);
                    }
                    return;
                }
                moveMode = 4;
                continue;
            }
            case 4: {
                if (!next) return;
                // A right turn slides the scenery left: the old root goes from x 0 to -3 while the
                // new one goes from 3 to 0. A left turn mirrors this, which is why both
                // comparisons below depend on moveDirect.
                const float target = moveDirect > 0 ? -SIDE_X : SIDE_X;
                const bool before = moveDirect > 0 ? X(current) > target : X(current) < target;
                if (before) {
                    const float step = dt * turnSpeed * (moveDirect > 0 ? -1.0f : 1.0f);
                    const float moved = X(current) + step;
                    if (moveDirect > 0 ? moved <= target : moved >= target) {
                        SetX(current, target);
                        SetX(next, 0);
                    } else {
                        SetX(current, moved);
                        SetX(next, X(next) + step);
                    }
                    return;
                }
                moveMode = 5;
                continue;
            }
            case 5: {
                if (!next) return;
                // The old root has 14 units to go from -12 to -26, exactly what brings the new one
                // from 14 to 0, so both arrive in the same step.
                if (Z(current) > PASSED_Z) {
                    const float step = dt * moveSpeed;
                    if (Z(current) - step <= PASSED_Z) {
                        SetZ(current, PASSED_Z);
                        SetZ(next, 0);
                    } else {
                        SetZ(current, Z(current) - step);
                        SetZ(next, Z(next) - step);
                    }
                    return;
                }
                // The new root becomes the current one and the mode returns to 0 before StartEvent
                // runs. StartEvent may reposition the current root, and the forward button it can
                // show works only in mode 0.
                moveMode = 0;
                moveDirect = 0;
                engine::GameObject::Destroy(current);
                next->SetName("DungeonObject");
                _dungeonObject = _nextDungeonObject;
                _nextDungeonObject = {};
                StartEvent();
                return;
            }
            default:
                return;
        }
    }
}

void DungeonDirector::ClearDungeon() {
    // Leaving mode 1 keeps Walk from coming back here every frame, and _cleared keeps the rewards
    // from being booked twice should it be reached again.
    moveMode = 0;
    if (_cleared) return;
    _cleared = true;
    TeamRecord* team = GameManager::TeamRecord();
    PlayRecord* play = GameManager::PlayRecord();
    const DungeonCode code = dungeonParams->Code;
    if (play) {
        play->SetClearLevel(code, team->StartLevel);
        play->AddDiscoverField(dungeonParams->NextCode);
    }
    team->MaxRewardLevel = dungeonParams->DungeonLevel();
    team->AddClearDungeon(code);
    team->ResetCost();
    team->HeroRecord->ClearDungeon();
    ConsoleReport("Dungeon cleared: " + ToString(code));

    // The run stands in town from here on; written at once, a relaunch behind the curtain opens the town.
    team->TeamStatus = TeamStatusCode::Town;
    GameManager* manager = GameManager::Instance;
    // The DontAutoSave cheat skips only the write; the change to the town scene happens either
    // way.
    if (!manager->Cheat.DontAutoSave()) manager->SaveData();
    manager->LoadSceneOnCurtain(SceneName::Town, TransitionMode::Normal);
}

}  // namespace game
