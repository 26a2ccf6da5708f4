/*
 * Runs a battle on screen as a chain of coroutines: Start checks the records, installs the hooks
 * and lays out the monsters, then HeroTurn, EndTurn and MonsterTurn follow one another, with the
 * player's button leading into EndTurn. The turn rules come from BattleTurnOrder and the card
 * effects from SkillDirector; the code here shows their results and guards input with
 * _isHeroCommand, isSkillable and _isEndTurnWaiting. Update deals the hand card by card. A played
 * card goes out through PlayCard and comes back in PlayResult. UpdataStatus refreshes the views
 * and also detects a win or a lack of food, so it has to run after the records change.
 */
#include "game/battle/BattleDirector.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/audio_ads/SoundManager.h"
#include "game/battle/BattleTurnOrder.h"
#include "game/battle/BattleWindows.h"
#include "game/ui/ButtonCardController.h"
#include "game/battle/CanvasCardEffect.h"
#include "game/battle/IUnitStatusView.h"
#include "game/battle/MonsterShake.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/battle/SkillDirector.h"
#include "game/battle/SkillPointController.h"
#include "game/core/ConsoleReport.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/DungeonParams.h"
#include "game/data/MonsterParams.h"
#include "game/data/NamedContent.h"
#include "game/data/PrefabData.h"
#include "game/data/SkillParams.h"
#include "game/dungeon/CreateDirector.h"
#include "game/records/ConditionStatus.h"
#include "game/records/DungeonRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/UiFactory.h"

namespace game {

// Set in Awake and cleared in OnDestroy only if it still points to the same director, so a newer
// one that has taken over keeps its place.
BattleDirector* BattleDirector::Instance = nullptr;

namespace {

// Sound is optional: this helper and the two below do nothing when no sound manager lives.
void PlaySE(SECode code) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(code);
}
void PlayBGM(BGMCode code) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(code);
}
void ErrorSE() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayErrorSE();
}

// A status counts only while its Power is above 0; one left in the list with Power 0 is treated as
// absent.
bool HasCondition(UnitRecord& unit, const std::string& id) {
    for (const auto& status : unit.ConditionRecord().ConditionStatuses)
        if (status && status->ID == id && status->Power > 0) return true;
    return false;
}

std::string TurnsText() {
    const TeamRecord* team = GameManager::TeamRecord();
    return std::to_string(team ? team->SumBattleTurn : 0);
}

// The record holds the panel as a plain component, so it is cast back to the view interface; the
// result is null when there is no panel, and callers must check it.
IUnitStatusView* StatusOf(UnitRecord& unit) {
    return dynamic_cast<IUnitStatusView*>(unit.StatusController.Get());
}

}  // namespace

void BattleDirector::Awake() {
    Instance = this;
}

void BattleDirector::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The MonsterDefeated hook captures this director, so it must be gone before the director is.
    auto& hooks = RecordHooks::Get();
    hooks.MonsterDefeated = nullptr;
    hooks.DamageShake = nullptr;
    hooks.PictureHeight = nullptr;
    hooks.CardAdded = nullptr;
    if (GameManager::Instance && GameManager::Instance->Director == this)
        GameManager::Instance->Director = nullptr;
}

UnitRecord* BattleDirector::Hero() const {
    return GameManager::HeroRecord();
}

std::vector<std::shared_ptr<UnitRecord>>* BattleDirector::Monsters() const {
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    return dungeon ? &dungeon->Monsters : nullptr;
}

// Returns null before LayoutMonsters has chosen a layout, for a number outside the slots, and for
// a slot without a picture, so every caller checks the result.
MonsterSpriteController* BattleDirector::Sprite(int no) const {
    if (!_active || no < 0 || no >= SLOT_COUNT) return nullptr;
    return _active->Sprites[no];
}

// Connects the records to the battle's views: the records call these hooks without knowing the
// director. OnDestroy takes the same four away.
void BattleDirector::InstallHooks() {
    auto& hooks = RecordHooks::Get();
    hooks.MonsterDefeated = [this](UnitRecord& monster) {
        const MonsterParams* row = monster.MonsterParams();
        // A monster with a further form is replaced instead of being removed, so its panel is not
        // hidden and its picture is not marked as killed.
        if (row && !row->Metamorphose().empty()) {
            SetMetamorphose(monster, row->Metamorphose());
            return;
        }
        if (IUnitStatusView* panel = StatusOf(monster)) panel->HideStatus();
        if (auto* picture = dynamic_cast<MonsterSpriteController*>(monster.SpriteController.Get()))
            picture->SetKilled();
    };
    hooks.DamageShake = [](UnitRecord& unit) {
        // A hit on the hero shakes the status panel, while a hit on a monster shakes its picture,
        // provided that picture carries a MonsterShake.
        if (unit.IsHero()) {
            if (IUnitStatusView* panel = StatusOf(unit)) panel->Shake();
            return;
        }
        if (auto* picture = dynamic_cast<MonsterSpriteController*>(unit.SpriteController.Get()))
            if (auto* shake = picture->gameObject().GetComponent<MonsterShake>()) shake->Damage();
    };
    hooks.PictureHeight = [](UnitRecord& unit) {
        auto* picture = dynamic_cast<MonsterSpriteController*>(unit.SpriteController.Get());
        // Without a picture the height is 0, so callers still get a usable number.
        return picture ? picture->GetSpriteHeight() : 0.0f;
    };
    hooks.CardAdded = [](const SkillRecordPtr& record, bool) {
        if (CanvasCardEffect::Instance && record) CanvasCardEffect::Instance->AddCard(record);
    };
}

// Prepares the battle in a fixed order: check the records, install the hooks, complete the hero's
// state, bind the views, and only then refresh and start the first turn. Each failed check loads
// another scene and returns before anything is bound.
void BattleDirector::Start() {
    GameManager* manager = GameManager::Instance;
    TeamRecord* team = GameManager::TeamRecord();
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    if (!manager) {
        GameManager::LoadScene(SceneName::Load);
        return;
    }
    if (!team || !team->HeroRecord || !dungeon || dungeon->Monsters.empty()) {
        // A save without a battle cannot be fought; go back to the start rather than show an empty field.
        engine::Debug::LogError(
            "The battle scene was loaded without a hero or monsters; returning to the title.");
        GameManager::LoadScene(SceneName::Title);
        return;
    }
    manager->Director = this;
    team->TeamStatus = TeamStatusCode::Battle;
    manager->IsBattleFinish = false;
    InstallHooks();

    if (CreateDirector && BackgroundTransform)
        if (const DungeonParams* row = dungeon->GetDungeonParams())
            CreateDirector->CreateBattle(row->Parts, BackgroundTransform);

    UnitRecord* hero = Hero();
    // A run saved on the way into a battle has its monsters but not yet the hero's battle state; a
    // battle that never started with every pile empty could deal nothing, so it is set up here.
    DeckRecord& deck = hero->DeckRecord();
    if (!hero->IsBattleStart() && !deck.IsDeal && deck.DeckCards.empty() && deck.DealCards.empty() &&
        deck.DisCards.empty() && deck.ConCards.empty()) {
        engine::Debug::Log("The battle's hero state was not set up; setting it up now.");
        hero->InitBattle(static_cast<int>(dungeon->Monsters.size()));
    }
    hero->SpriteObject = HeroObject;
    if (HeroStatus) {
        HeroStatus->SetStatus(hero);
        // Stored as a component because that is what the record keeps; StatusOf casts it back.
        hero->StatusController = dynamic_cast<engine::Component*>(HeroStatus);
    }

    // A category not listed here leaves the current music as it is.
    switch (dungeon->BattleCategory) {
        case BattleCategory::Normal:
            PlayBGM(BGMCode::Battle1);
            break;
        case BattleCategory::DungeonBoss:
        case BattleCategory::LastBoss1:
            PlayBGM(BGMCode::Battle2);
            break;
        case BattleCategory::LastBoss2:
            PlayBGM(BGMCode::LastBattle);
            break;
    }

    LayoutMonsters();
    // A copy is taken because Update removes entries as it deals them.
    if (auto skills = GameManager::Debug().Skill()) _cheatSkills = *skills;

    // Must be set before the refresh below, since UpdataStatus and Update return at once while it
    // is false.
    _started = true;
    UpdataStatus();
    hero->StartBattle();
    StartRoutine(HeroTurn());
    manager->ShowTutorial(24);
}

// Binds each monster record to the picture and panel of its slot. It needs a loaded dungeon, which
// Start has checked, and it chooses the layout that Sprite and ShowMonster read afterwards.
void BattleDirector::LayoutMonsters() {
    auto& monsters = *Monsters();
    const size_t n = monsters.size();
    // Two monsters use layout 1, four use layout 2, and any other number, such as one or three,
    // uses layout 0.
    _active = &Layouts[n == 2 ? 1 : n == 4 ? 2 : 0];
    for (const auto& monster : monsters) {
        const int s = monster->PositionNo;
        // The slot must have both a picture and a panel; a monster failing this keeps its record
        // and stays in the list, but gets no view.
        if (s < 0 || s >= SLOT_COUNT || !_active->Sprites[s] || !_active->Statuses[s]) {
            engine::Debug::LogWarning("Monster " + monster->UnitID() + " has no slot " + std::to_string(s) +
                                      " in this layout; it is not shown.");
            continue;
        }
        MonsterSpriteController* picture = _active->Sprites[s];
        IUnitStatusView* panel = _active->Statuses[s];
        picture->SetSprite(monster.get());
        picture->gameObject().SetActive(monster->GetLP() > 0);
        panel->SetStatus(monster.get());
        // Shown only while the monster lives: a resumed battle keeps its fallen monsters' panels away.
        panel->ShowStatus();
        // The panels are on the screen, so effects aim at the picture, which stands at the slot.
        monster->SpriteObject = &picture->gameObject();
        monster->StatusController = dynamic_cast<engine::Component*>(panel);
        const engine::Vector3 at = picture->transform().localPosition;
        // A monster with the wing condition stands 1 unit higher; the others are put back at
        // height 0, and x and z keep the layout's values.
        picture->transform().localPosition = {at.x, HasCondition(*monster, std::string(NamedContent::WingCondition)) ? 1.0f : 0.0f, at.z};
    }
}

// Opens the hero's turn, or ends the chain when the hero has fallen. The cards themselves are
// dealt later by Update, once _isHeroCommand is set.
engine::Routine BattleDirector::HeroTurn() {
    UnitRecord* hero = Hero();
    GameManager* manager = GameManager::Instance;
    if (!hero || !manager) co_return;
    if (hero->GetLP() <= 0) {
        if (!manager->IsBattleFinish) manager->Lost();
        hero->DeckRecord().FinishDealCards();
        // _reported keeps the result to one console line, since UpdataStatus may already have
        // written it.
        if (!_reported) ConsoleReport("Battle over: the hero has fallen (run turn " + TurnsText() + ").");
        _reported = true;
        co_return;
    }
    _isMonsterTurn = false;
    ButtonCards.clear();
    DeckRecord& deck = hero->DeckRecord();
    BattleTurnOrder::BeginHeroTurn(*hero, GameManager::TeamRecord(), SkillDirector::Instance);
    // Cards already in the hand have no views in this turn yet, so the old children are destroyed
    // and a view is built for each. Both loops walk over copies, so changes to the originals
    // cannot disturb them.
    if (!deck.DealCards.empty()) {
        if (SkillLayout)
            for (engine::Transform* child : std::vector<engine::Transform*>(SkillLayout->children()))
                engine::GameObject::Destroy(&child->gameObject());
        ButtonCards.clear();
        for (const SkillRecordPtr& card : std::vector<SkillRecordPtr>(deck.DealCards))
            CreateCard(card, false);
    }
    if (CanvasSkillObject) CanvasSkillObject->SetActive(true);
    // Set before the refresh, because UpdataStatus shows the hand only while this flag is true.
    _isHeroCommand = true;
    // A timer of 0 lets the next Update deal the first card without a pause.
    _dealTimer = 0;
    UpdataStatus();
}

// Runs two timers: one puts out the touch effect, the other deals a card every DEAL_INTERVAL while
// the hero's turn is on and DealNum is above 0.
void BattleDirector::Update() {
    if (!_started) return;
    const float dt = engine::Time::deltaTime();
    if (touchEffectTimer > 0) {
        touchEffectTimer -= dt;
        if (touchEffectTimer <= 0 && TouchEffectObject) TouchEffectObject->SetActive(false);
    }
    UnitRecord* hero = Hero();
    if (!_isHeroCommand || !hero || hero->DeckRecord().DealNum <= 0) return;
    _dealTimer -= dt;
    if (_dealTimer > 0) return;
    DeckRecord& deck = hero->DeckRecord();
    // The debug skills are drawn by name before normal dealing. Each entry is removed even if its
    // draw gave no card, so a name that cannot be drawn does not block the rest.
    if (!_cheatSkills.empty()) {
        if (SkillRecordPtr card = deck.DrawCard(_cheatSkills.front())) CreateCard(card, true);
        _cheatSkills.erase(_cheatSkills.begin());
    } else {
        if (SkillRecordPtr card = BattleTurnOrder::DealOne(*hero, SkillDirector::Instance)) CreateCard(card, true);
        if (deck.DealNum <= 0) UpdataStatus();
    }
    // The timer is set anew and not added to, so one long frame still deals a single card.
    _dealTimer = DEAL_INTERVAL;
}

// Builds the view of one card and wires its callbacks to PlayCard, ShowInfo and HideInfo. isDeal
// only decides whether the deal sound is heard, so rebuilding a hand is silent. Returns null, with
// nothing added, when no view could be made.
ButtonCardController* BattleDirector::CreateCard(const SkillRecordPtr& card, bool isDeal) {
    ButtonCardController* view = CreateCardView(SkillLayout);
    if (!view) return nullptr;
    view->gameObject().SetName("Card" + std::to_string(cardNum));
    if (CanvasSkillObject) view->UseParent = &CanvasSkillObject->transform();
    view->SetSkill(
        cardNum, Hero(), card, [this](const SkillRecordPtr& c, ButtonCardController* v) { PlayCard(c, v); },
        [this](const SkillRecordPtr& c, ButtonCardController* v) { ShowInfo(c, v); }, [this] { HideInfo(); });
    view->ShowSkill();
    ButtonCards.push_back(view);
    // A dealt card's deal elements were queued by the turn order as it was drawn.
    if (isDeal) PlaySE(SECode::DealCard);
    cardNum += 1;
    return view;
}

// Replaces the open panel, so at most one is tracked. The database's panel is preferred; if there
// is no template, or its object lacks the info controller, a panel is built by CreateCardInfo
// instead.
void BattleDirector::ShowInfo(const SkillRecordPtr& card, ButtonCardController* view) {
    view->IsBootSkill = false;
    HideInfo();
    engine::GameObject* panel = nullptr;
    const DatabaseOperator* data = GameManager::Data();
    PrefabFactory factory =
        data ? PrefabData::GetTemplate(data->PrefabData.SkillInfoPrefab) : PrefabFactory{};
    if (factory) panel = factory(nullptr);
    if (auto* info = panel ? panel->GetComponent<CanvasSkillInfoController>() : nullptr) {
        info->ShowInfo(SkillInfoMode::Check, card, Hero(), nullptr);
    } else {
        if (panel) engine::GameObject::Destroy(panel);
        panel = CreateCardInfo(DialogParent, card, Hero());
    }
    // The id is kept instead of the pointer, since a pointer would dangle once the panel closed
    // itself; 0 stands for no panel.
    _infoId = panel ? panel->GetInstanceID() : 0;
}

void BattleDirector::HideInfo() {
    // Looked up again: the panel may have closed itself meanwhile.
    if (engine::GameObject* panel = InfoObject()) engine::GameObject::Destroy(panel);
    _infoId = 0;
}

engine::GameObject* BattleDirector::InfoObject() const {
    return _infoId ? gameObject().world().FindByInstanceId(_infoId) : nullptr;
}

// Hands a card to the skill director if the hero may act and no other card is resolving. Each
// early return clears IsBootSkill, since BattleBot passes over a card whose flag is set. Costs are
// not checked here: a shortage comes back as a result code in PlayResult.
void BattleDirector::PlayCard(const SkillRecordPtr& card, ButtonCardController* view) {
    GameManager* manager = GameManager::Instance;
    if (!_isHeroCommand || !isSkillable || !manager || manager->IsBattleFinish) {
        view->IsBootSkill = false;
        return;
    }
    const SkillParams* row = card->SkillParams();
    if (!row || row->UseElement.empty()) {
        ErrorSE();
        view->IsBootSkill = false;
        return;
    }
    if (!SkillDirector::Instance) {
        view->IsBootSkill = false;
        return;
    }
    // Locked before the call, so that a result arriving while SetSkill is still running unlocks
    // the hand and is not overwritten afterwards.
    isSkillable = false;
    // The view may be gone by the time the result comes (a scene change); find it again by pointer.
    SkillDirector::Instance->SetSkill(
        SkillStatus(card, BootCode::Use, Hero(), nullptr,
                    [this, card, view](SkillResultCode result) { PlayResult(card, view, result); }));
}

void BattleDirector::PlayResult(const SkillRecordPtr& card, ButtonCardController* view,
                                SkillResultCode result) {
    // The pointer is only compared with the list, not followed, until it is known to be there.
    const bool viewAlive = std::find(ButtonCards.begin(), ButtonCards.end(), view) != ButtonCards.end();
    // Shared by the four refusals: it sounds the error, calls SetColor on the window of the point
    // that ran short, if one is given, and frees both the card and the hand. The card stays in the
    // hand.
    auto release = [&](game::SkillPointController* window) {
        ErrorSE();
        if (window) window->SetColor();
        if (viewAlive) view->IsBootSkill = false;
        isSkillable = true;
    };
    switch (result) {
        case SkillResultCode::Finish: {
            PlaySE(SECode::UseCard);
            const UseCode use = card->GetUseCode();
            Hero()->DeckRecord().UseCard(card);
            UpdataStatus();
            if (viewAlive) {
                // The view leaves the list before its effect starts, so a later refresh or the end
                // of the turn no longer touches it.
                ButtonCards.erase(std::find(ButtonCards.begin(), ButtonCards.end(), view));
                view->UseEffect(use);
            }
            isSkillable = true;
            break;
        }
        case SkillResultCode::ShortSkillPoint:
            release(SkillPointController);
            break;
        case SkillResultCode::ShortArrowPoint:
            release(ArrowPointController);
            break;
        case SkillResultCode::ShortMaterialPoint:
            release(MaterialPointController);
            break;
        case SkillResultCode::OutOfPlace:
            release(nullptr);
            break;
    }
    // The player pressed end turn while this card was resolving. The press is honoured now,
    // whether the card was used or refused.
    if (_isEndTurnWaiting) {
        _isEndTurnWaiting = false;
        GameManager* manager = GameManager::Instance;
        // The card may have ended the battle meanwhile; then the turn is not ended.
        if (_isHeroCommand && manager && !manager->IsBattleFinish) StartEndTurn();
    }
}

void BattleDirector::TouchMonster(int no) {
    MonsterSpriteController* picture = Sprite(no);
    // A tap on an empty slot or a fallen monster is ignored, so the aim cannot move there.
    if (!picture || !picture->UnitRecord || picture->UnitRecord->GetLP() <= 0) return;
    if (GameManager::Instance && GameManager::Instance->IsBattleFinish) return;
    PlaySE(SECode::Target);
    Hero()->TargetNo = no;
    // ShowTarget goes to every monster's picture and not just the tapped one, because the aim may
    // have left another slot.
    for (const auto& monster : *Monsters())
        if (auto* p = dynamic_cast<MonsterSpriteController*>(monster->SpriteController.Get())) p->ShowTarget(true);
    if (TouchEffectObject) {
        const engine::Vector3 at = picture->transform().localPosition;
        // Just before the picture, so it draws over it.
        TouchEffectObject->transform().localPosition = {at.x, 1, at.z - 0.2f};
        TouchEffectObject->SetActive(true);
        touchEffectTimer = TOUCH_EFFECT_TIME;
    }
}

void BattleDirector::ButtonEndTurn() {
    GameManager* manager = GameManager::Instance;
    // Once a press is waiting for a card to resolve, further presses are dropped, so the turn ends
    // only once.
    if (!_isHeroCommand || !manager || manager->IsBattleFinish || _isEndTurnWaiting) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    HideInfo();
    // A card still resolving is filed by its result; ending the turn first would file it a second time.
    if (!isSkillable) {
        _isEndTurnWaiting = true;
        return;
    }
    StartEndTurn();
}

void BattleDirector::StartEndTurn() {
    // The command is withdrawn before the coroutine starts: from here Update deals nothing, and
    // PlayCard and ButtonEndTurn refuse.
    _isHeroCommand = false;
    _isMonsterTurn = true;
    BattleTurnOrder::BeginEndTurn(*Hero(), static_cast<int>(ButtonCards.size()));
    StartRoutine(EndTurn());
}

// Puts away the unused cards one after another, then closes the hero's turn and starts the
// monsters'. With three cards left, the hand takes three DEAL_INTERVAL waits to clear.
engine::Routine BattleDirector::EndTurn() {
    UnitRecord* hero = Hero();
    // The grid is off while the views leave it, so it does not rearrange the cards that remain; it
    // is switched on again for the next hand.
    if (SkillGrid) SkillGrid->SetEnabled(false);
    if (SkillEffect)
        for (ButtonCardController* view : ButtonCards) view->transform().SetParent(SkillEffect);
    // The loop waits between cards, so it walks over a copy that stays fixed if ButtonCards
    // changes meanwhile.
    const std::vector<ButtonCardController*> views = ButtonCards;
    for (ButtonCardController* view : views) {
        const SkillRecordPtr card = view->SkillRecord;
        BattleTurnOrder::Reserve(card, *hero, SkillDirector::Instance);
        co_await engine::WaitSeconds(DEAL_INTERVAL);
        PlaySE(SECode::UseCard);
        view->PutoutEffect(card ? card->GetUseCode() : UseCode::None);
    }
    if (SkillGrid) SkillGrid->SetEnabled(true);
    ButtonCards.clear();
    for (const auto& monster : *Monsters())
        if (auto* p = dynamic_cast<MonsterSpriteController*>(monster->SpriteController.Get())) p->ShowTarget(false);
    if (CanvasSkillObject) CanvasSkillObject->SetActive(false);
    BattleTurnOrder::FinishEndTurn(*hero);
    StartRoutine(MonsterTurn());
}

void BattleDirector::ShowMonsterTurn(bool isShow) {
    if (MonsterTurnObject) MonsterTurnObject->SetActive(isShow);
}

engine::Routine BattleDirector::MonsterTurn() {
    UnitRecord* hero = Hero();
    // The banner stands where the hand was for the whole turn, so the player knows why nothing answers.
    ShowMonsterTurn(true);
    // Index by index: a metamorphosis may replace entries of the list while the turn runs.
    for (size_t i = 0; i < Monsters()->size(); ++i) {
        // Checked before each monster, so those after the one that felled the hero do not act. If
        // the last monster did it, HeroTurn finds out.
        if (hero->GetLP() <= 0) {
            ShowMonsterTurn(false);
            co_return;
        }
        // The shared pointer keeps this monster alive through the waits below, even if its entry
        // in the list is replaced.
        std::shared_ptr<UnitRecord> monster = (*Monsters())[i];
        const std::string state = BattleTurnOrder::BeginMonsterAction(*monster, SkillDirector::Instance);
        UpdataStatus();
        auto* picture = dynamic_cast<MonsterSpriteController*>(monster->SpriteController.Get());
        // An empty state means the monster may act, which takes 1.5 seconds. A sleeping one shows
        // its mark for 1 second, and any other state passes without a wait. Two acting monsters
        // and one asleep thus take 4 seconds.
        if (state.empty()) {
            if (picture) picture->ShowAction(true);
            co_await engine::WaitSeconds(0.5);
            BattleTurnOrder::MonsterAct(*monster, SkillDirector::Instance);
            co_await engine::WaitSeconds(1.0);
            if (picture) picture->ShowAction(false);
        } else if (state == "Sleeping") {
            if (picture) picture->ShowUneble(UiFactory::UiText("SleepMark"));
            co_await engine::WaitSeconds(1.0);
            if (picture) picture->ShowUneble("");
        }
    }
    BattleTurnOrder::FinishMonsterTurn(*Monsters(), GameManager::TeamRecord());
    ShowMonsterTurn(false);
    StartRoutine(HeroTurn());
}

// Refreshes the panels, point windows, aim and cards, then settles the battle's outcome. The order
// of the checks matters: a fallen hero comes first, then empty food, then the win, so a hero who
// falls together with the last monster has not won.
void BattleDirector::UpdataStatus() {
    GameManager* manager = GameManager::Instance;
    UnitRecord* hero = Hero();
    auto* monsters = Monsters();
    if (!_started || !manager || !hero || !monsters) return;
    // A battle decided by this refresh (won with no second form to come, lost, starved) ends the hand's
    // cost changes before the status panel saves the run, so no change outlives the battle.
    TeamRecord* team = GameManager::TeamRecord();
    const DungeonRecord* dungeon = GameManager::DungeonRecord();
    // LastBoss1 is left out because its defeat brings on the second form and the fight continues.
    const bool won =
        std::none_of(monsters->begin(), monsters->end(), [](const auto& m) { return m->GetLP() > 0; }) &&
        dungeon && dungeon->BattleCategory != BattleCategory::LastBoss1;
    if (won || hero->GetLP() <= 0 || (team && team->GetFood() <= 0)) hero->DeckRecord().FinishDealCards();
    if (HeroStatus) HeroStatus->UpdateStatus();
    for (game::SkillPointController* window :
         {SkillPointController, ArrowPointController, MaterialPointController})
        if (window) window->UpdatePoint(*hero);
    bool anyAlive = false;
    for (const auto& monster : *monsters) {
        if (monster->GetLP() > 0) anyAlive = true;
        if (IUnitStatusView* panel = StatusOf(*monster)) panel->UpdateStatus();
    }
    // The aim is adjusted only while both sides still stand and the hand's IsDeal is set; the
    // marks go out once the battle is finished.
    if (anyAlive && hero->GetLP() > 0 && hero->DeckRecord().IsDeal) {
        BattleTurnOrder::KeepAim(*hero, *monsters);
        for (const auto& monster : *monsters)
            if (auto* p = dynamic_cast<MonsterSpriteController*>(monster->SpriteController.Get()))
                p->ShowTarget(!manager->IsBattleFinish);
    }
    if (hero->GetLP() <= 0) {
        if (!_reported) ConsoleReport("Battle over: the hero has fallen (run turn " + TurnsText() + ").");
        _reported = true;
        return;
    }
    if (team && team->GetFood() <= 0 && !manager->IsBattleFinish) {
        ConsoleReport("Battle over: the food has run out (run turn " + TurnsText() + ").");
        _reported = true;
        manager->FoodNothing();
        // Setting the flag keeps the next refresh from reporting the lack of food again.
        manager->IsBattleFinish = true;
        if (CanvasSkillObject) CanvasSkillObject->SetActive(false);
        return;
    }
    // Win sets IsBattleFinish at once, so it cannot run twice for the same defeat, and the line
    // after it already hides the hand.
    if (!anyAlive && !manager->IsBattleFinish) Win();
    if (CanvasSkillObject) CanvasSkillObject->SetActive(!manager->IsBattleFinish && _isHeroCommand);
    for (ButtonCardController* view : ButtonCards) view->ShowSkill();
}

// Takes one of two ways: the last boss's first form gives way to the second and the battle resumes
// after LastBoss, while any other win closes the hero's battle and moves on to WinResult.
void BattleDirector::Win() {
    GameManager* manager = GameManager::Instance;
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    if (!manager || !dungeon) return;
    manager->IsBattleFinish = true;
    if (dungeon->BattleCategory == BattleCategory::LastBoss1) {
        ShowMonster(BattleTurnOrder::StartSecondForm(*dungeon, _replaced).get());
        if (MonsterSpriteController* picture = Sprite(BattleTurnOrder::LAST_BOSS_SECOND_FORM_SLOT)) {
            // The second form starts 5 units up, and LastBoss lets it fall from there.
            picture->transform().localPosition = {0, 5, picture->transform().localPosition.z};
            picture->ShowSprite();
        }
        if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
        StartRoutine(LastBoss());
        return;
    }
    Hero()->FinishBattle();
    const bool isFinal = dungeon->BattleCategory == BattleCategory::LastBoss2;
    // The final battle is saved after FinishBattle, so the save holds the hero's state as it is
    // once the battle has closed.
    if (isFinal) manager->AutoSave();
    StartRoutine(WinResult(isFinal));
}

engine::Routine BattleDirector::LastBoss() {
    co_await engine::WaitSeconds(1.0);
    PlayBGM(BGMCode::LastBoss);
    if (CreateDirector) CreateDirector->RemoveWall();
    MonsterSpriteController* picture = Sprite(1);
    while (picture && picture->transform().localPosition.y > 0) {
        // Scaled by the frame time, so the fall takes about as long at any frame rate.
        picture->transform().localPosition.y -= LAST_BOSS_FALL_SPEED * engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last step can pass the ground, for example from 0.1 to -0.1, so the height is set to
    // exactly 0.
    if (picture) picture->transform().localPosition = {0, 0, picture->transform().localPosition.z};
    // Cleared before the refresh, which would otherwise keep the hand hidden and treat the battle
    // as over.
    if (GameManager::Instance) GameManager::Instance->IsBattleFinish = false;
    PlaySE(SECode::LastBossVoice1);
    PlayBGM(BGMCode::LastBattle);
    UpdataStatus();
}

engine::Routine BattleDirector::WinResult(bool isFinal) {
    co_await engine::WaitSeconds(1.0);
    PlaySE(SECode::Win);
    // The last monster can fall during the monsters' turn, when the banner is still up.
    ShowMonsterTurn(false);
    if (WinEffectObject) WinEffectObject->SetActive(true);
    // The BattleWon skills are handed over ahead of the 2-second wait, so they have that time
    // before the scene is left.
    if (SkillDirector::Instance)
        SkillDirector::Instance->SetBootSkill(Hero(), nullptr, SkillActionCode::BattleWon);
    co_await engine::WaitSeconds(2.0);
    ConsoleReport(std::string("Battle over: the hero won") + (isFinal ? " the final battle" : "") +
                  " (run turn " + TurnsText() + ").");
    _reported = true;
    // Fetched only after the waits, since the manager may have gone in the meantime.
    GameManager* manager = GameManager::Instance;
    if (!manager) co_return;
    if (isFinal)
        manager->LoadSceneOnCurtain(SceneName::Ending, TransitionMode::Normal);
    else
        manager->Win();
}

void BattleDirector::SetMonster(const std::string& unitCode, int enemyNo, int posNo) {
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    if (!dungeon) return;
    ShowMonster(BattleTurnOrder::SetMonster(*dungeon, unitCode, enemyNo, posNo, _replaced).get());
}

// Binds a new record to the views of its slot. Null is accepted, so callers can pass a lookup's
// result straight in; a slot with only a picture or only a panel gets just that part.
void BattleDirector::ShowMonster(UnitRecord* monster) {
    if (!monster) return;
    const int posNo = monster->PositionNo;
    MonsterSpriteController* picture = Sprite(posNo);
    IUnitStatusView* panel = _active && posNo >= 0 && posNo < SLOT_COUNT ? _active->Statuses[posNo] : nullptr;
    if (picture) {
        picture->SetSprite(monster);
        monster->SpriteObject = &picture->gameObject();
    }
    if (panel) {
        panel->SetStatus(monster);
        panel->ShowStatus();
        monster->StatusController = dynamic_cast<engine::Component*>(panel);
    }
}

void BattleDirector::SetMetamorphose(UnitRecord& record, const std::string& metamorphose) {
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    if (!dungeon) return;
    // One defeat can bring several monsters, so each returned record is bound to its own slot
    // before its picture is shown.
    for (const auto& monster : BattleTurnOrder::Metamorphose(*dungeon, record, metamorphose, _replaced)) {
        ShowMonster(monster.get());
        if (MonsterSpriteController* picture = Sprite(monster->PositionNo)) picture->ShowSprite();
    }
}

void BattleDirector::ButtonDeck() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    // With a status controller the deck opens through it; otherwise a plain list of the deck's
    // cards is built.
    if (HeroStatusController) {
        HeroStatusController->ButtonSkillInBattle();
        return;
    }
    UnitRecord* hero = Hero();
    if (hero) CreateDeckList(DialogParent, hero->DeckRecord().DeckCards, hero);
}

}  // namespace game
