/*
 * Drives the preparation scene from the button taps to the start of a run. The choices live in the
 * PlayRecord: a job or upgrade button changes the record, plays a sound and has ShowData redraw
 * the pages from it. Starting can pass through two windows, the take-out list and the check,
 * before GoTown prepares the team and asks for the town. One flag marks a scene opened before the
 * boot, the other a curtain already asked for, which keeps a second tap from asking again.
 * Handlers that need the record return early or play the error sound when it is missing.
 */
#include "game/scenes/ReadyDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobParams.h"
#include "game/data/PrefabData.h"
#include "game/records/DeckRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/scenes/SpecUpController.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/CardPrefabs.h"
#include "game/ui/IconController.h"
#include "game/ui/MessageDialogs.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {

// Takes the sound as a member function pointer, so that the check for a missing sound manager
// stands in one place.
void Sound(void (SoundManager::*play)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*play)();
}

void SetVisible(engine::GameObject* object, bool visible) {
    if (object && object->activeSelf() != visible) object->SetActive(visible);
}

// With a dialog the object is left alone and the dialog does the work. Asking for the state a
// window is already in does nothing, so a cancel button may close a window that was never opened.
void ShowWindow(engine::GameObject* object, AnimatedDialog* dialog, bool visible) {
    if (!dialog) {
        SetVisible(object, visible);
        return;
    }
    if (visible && !dialog->IsOpen()) dialog->Open();
    if (!visible && dialog->IsOpen()) dialog->Close();
}

}  // namespace

void ReadyDirector::Start() {
    if (!GameManager::Instance) {
        // Opened before the boot: boot first, the boot comes back to the title.
        _booting = true;
        // _booting stays set after this, as nothing in the class clears it: Update stays idle and
        // ReadyBot makes no move for as long as this scene lives.
        GameManager::LoadScene(SceneName::Load);
        return;
    }
    ShowData();
    GameManager::Instance->ShowTutorial(0);
}

void ReadyDirector::Update() {
    if (_booting || !SelectObject || selectNo < 0 || selectNo >= static_cast<int>(JobIcons.size())) return;
    IconController* icon = JobIcons[static_cast<size_t>(selectNo)];
    engine::Image* image = icon ? icon->GetIconImage() : nullptr;
    if (!image) return;
    // The frame rides on the selected icon's picture, so it lands wherever the row lays the icon out.
    engine::Transform* target = &image->gameObject().transform();
    // Reparents only when the selection has changed, not on every frame.
    if (SelectObject->transform().parent() != target) SelectObject->transform().SetParent(target);
}

void ReadyDirector::OnDestroy() {
    _previewHero.reset();
}

// A number without an entry in the job table is refused, and so is a job not yet released. The
// FullJob switch lifts only the second rule.
void ReadyDirector::ButtonSelectJob(int jobNo) {
    PlayRecord* play = GameManager::PlayRecord();
    const auto code = static_cast<JobCode>(jobNo);
    const DatabaseOperator* data = GameManager::Data();
    // A job the tables do not describe yet cannot start a run, whatever the switches say.
    const bool described = data && data->JobData.GetJobParams(code);
    if (!play || !described || (!play->GetIsJobRelease(code) && !GameManager::Debug().FullJob())) {
        Sound(&SoundManager::PlayErrorSE);
        return;
    }
    Sound(&SoundManager::PlayTouchSE);
    play->SelectJobCode = code;
    ShowData();
}

void ReadyDirector::ButtonSpecUp(int specNo) {
    PlayRecord* play = GameManager::PlayRecord();
    // SetSpecUp stands last because it makes the purchase: a missing record or an index out of
    // range ends the condition before it is called. Its result then chooses between the error
    // sound and a redraw.
    if (!play || specNo < 0 || specNo >= static_cast<int>(play->BaseSpecs.size()) ||
        !play->SetSpecUp(specNo)) {
        Sound(&SoundManager::PlayErrorSE);
        return;
    }
    Sound(&SoundManager::PlayTouchSE);
    ShowData();
}

void ReadyDirector::ButtonFoodUp() {
    PlayRecord* play = GameManager::PlayRecord();
    if (!play || !play->SetFoodUp()) {
        Sound(&SoundManager::PlayErrorSE);
        return;
    }
    Sound(&SoundManager::PlayTouchSE);
    ShowData();
}

void ReadyDirector::ButtonTakeout() {
    PlayRecord* play = GameManager::PlayRecord();
    if (!play || !play->SetTakeoutUp()) {
        Sound(&SoundManager::PlayErrorSE);
        return;
    }
    Sound(&SoundManager::PlayTouchSE);
    ShowData();
}

void ReadyDirector::ButtonNext() {
    Sound(&SoundManager::PlayTouchSE);
    SetVisible(JobObject, false);
    SetVisible(SelectObject, false);
    SetVisible(SpecObject, true);
    if (GameManager::Instance) GameManager::Instance->ShowTutorial(5);
}

void ReadyDirector::ButtonBack2() {
    Sound(&SoundManager::PlayCancelSE);
    SetVisible(JobObject, true);
    SetVisible(SelectObject, true);
    SetVisible(SpecObject, false);
}

void ReadyDirector::ButtonBack() {
    if (_leaving || !GameManager::Instance) return;
    // Set before the curtain is asked for, so neither a second tap nor GoTown can ask for another.
    _leaving = true;
    Sound(&SoundManager::PlayCancelSE);
    GameManager::Instance->LoadSceneOnCurtain(SceneName::Title, TransitionMode::Normal);
}

void ReadyDirector::ButtonStart() {
    PlayRecord* play = GameManager::PlayRecord();
    if (!play) return;
    // Slots without cards, or cards without slots, leave nothing to choose, so the run starts at
    // once.
    if (play->BaseTakeOut <= 0 || play->TakeOutSkills.empty()) {
        GoTown();
        return;
    }
    Sound(&SoundManager::PlayTouchSE);
    // Rebuilt before the window opens, so that it appears with the current cards and count.
    ShowSkillList();
    ShowWindow(TakeoutObject, _takeoutDialog, true);
}

void ReadyDirector::ButtonStart2() {
    PlayRecord* play = GameManager::PlayRecord();
    if (!play) return;
    // At zero or below there is no slot left to fill and the run starts directly. At 1 or more the
    // check window asks first, and its GoButton calls GoTown.
    if (play->GetTakeoutMax() <= 0) {
        GoTown();
        return;
    }
    Sound(&SoundManager::PlayTouchSE);
    ShowWindow(_checkDialog, _checkAnimated, true);
}

void ReadyDirector::ButtonCancel() {
    Sound(&SoundManager::PlayCancelSE);
    ShowWindow(_checkDialog, _checkAnimated, false);
}

void ReadyDirector::ButtonCancelTakeout() {
    Sound(&SoundManager::PlayCancelSE);
    ShowWindow(_checkDialog, _checkAnimated, false);
    ShowWindow(TakeoutObject, _takeoutDialog, false);
}

void ReadyDirector::GoTown() {
    PlayRecord* play = GameManager::PlayRecord();
    if (_leaving || !play || !GameManager::Instance) return;
    engine::World* world = engine::World::Current();
    if (world && !world->HasScene(ToString(SceneName::Town))) {
        // Nothing is reset or spent, so the player can set out as soon as the town exists.
        Sound(&SoundManager::PlayErrorSE);
        const DatabaseOperator* data = GameManager::Data();
        ShowMessage(data ? data->LocalizeData.GetSystemLocalize("TownNotOpen", std::nullopt).value_or("")
                         : "");
        return;
    }
    _leaving = true;
    Sound(&SoundManager::PlayTouchSE);
    play->TeamRecord->Init();
    // Read after Init, so that the cards go to the hero the reset leaves in place.
    UnitRecord* hero = play->TeamRecord->HeroRecord.get();
    for (const SkillRecordPtr& skill : play->TakeOutSkills) {
        // Of three cards with the first and third marked, two reach the hero's normal deck and the
        // second is passed over. The mark is cleared before the card is added, so it does not
        // enter the deck still marked.
        if (!skill || !skill->IsTakeout()) continue;
        skill->SetIsTakeout(false);
        hero->DeckRecord().AddSkillList(DeckRecord::DeckType::Normal, skill, 1, false);
    }
    GameManager::Instance->LoadSceneOnCurtain(SceneName::Town, TransitionMode::Normal);
}

// Redraws the job page and the upgrade page together, whichever is visible, because both show the
// chosen job and the handlers of both end here. Without the record or the tables it leaves
// everything as it was.
void ReadyDirector::ShowData() {
    PlayRecord* play = GameManager::PlayRecord();
    const DatabaseOperator* data = GameManager::Data();
    if (!play || !data) return;
    const bool full = GameManager::Debug().FullJob();
    const JobParams* selected = nullptr;
    for (size_t i = 0; i < JobIcons.size(); ++i) {
        const auto code = static_cast<JobCode>(i);
        const JobParams* job = data->JobData.GetJobParams(code);
        // A job skipped here keeps the dark tint the scene gave its icon; one that passes is
        // tinted white below, which shows the picture in its own colours.
        if (!job || !JobIcons[i] || (!play->GetIsJobRelease(code) && !full)) continue;
        JobIcons[i]->SetIcon(UiFactory::GetSprite(job->Icon));
        if (engine::Image* image = JobIcons[i]->GetIconImage()) image->color = {255, 255, 255, 255};
        if (code != play->SelectJobCode) continue;
        // Reached only by a job that passed the test above. If the chosen job is locked or not
        // described, `selected` stays null: the job's texts and pictures keep their content and
        // every skill card is hidden.
        selected = job;
        selectNo = static_cast<int>(i);
    }
    if (selected) {
        for (engine::Text* name : JobNames)
            if (name) name->SetText(selected->GetName());
        if (JobIcon) JobIcon->sprite = UiFactory::GetSprite(selected->Icon);
        if (infoText) infoText->SetText(selected->GetInfo());
        if (SymbolImage) SymbolImage->sprite = UiFactory::GetSprite(selected->Symbol);
    }

    // Replaced before the cards are filled, since they are handed a raw pointer to it; the shared
    // pointer in this object keeps the hero alive meanwhile.
    _previewHero = std::make_shared<UnitRecord>(play->SelectJobCode, 0);
    bool anyArrow = false, anyMaterial = false;
    const size_t skillCount = selected ? selected->Skills.size() : 0;
    for (size_t i = 0; i < SkillCards.size(); ++i) {
        ButtonCardController* card = SkillCards[i];
        if (!card) continue;
        // With 4 skills and 10 cards, cards 0 to 3 are shown and 4 to 9 hidden.
        SetVisible(&card->gameObject(), i < skillCount);
        if (i >= skillCount) continue;
        // Made anew on each redraw for display; it is not a card from a deck.
        auto record = std::make_shared<SkillRecord>(selected->Skills[i], 1, 0, 0);
        anyArrow = anyArrow || record->GetArrowPoint() > 0;
        anyMaterial = anyMaterial || record->GetMaterialPoint() > 0;
        card->IsAutoHide = false;
        card->SetSkill(
            static_cast<int>(i), _previewHero.get(), record,
            [this](const SkillRecordPtr& tapped, ButtonCardController* view) {
                view->IsBootSkill = false;
                OpenSkillInfo(SkillInfoMode::Check, tapped, _previewHero.get(), false);
            },
            nullptr, nullptr);
        card->ShowSkill();
    }
    // One skill with arrow points is enough to show the first hint, and one with material points
    // the second; a job with neither shows no hint.
    SetVisible(APInfoObject, anyArrow);
    SetVisible(MPInfoObject, anyMaterial);

    // Stops at the shorter list, so a missing row or a missing spec is harmless to the rest.
    for (size_t i = 0; i < SpecUpControllers.size() && i < play->BaseSpecs.size(); ++i)
        if (SpecUpControllers[i])
            SpecUpControllers[i]->ShowSpecUp(play->BaseSpecs[i].Spec, play->BaseSpecs[i].Cost());
    if (FoodController) FoodController->ShowSpecUp(play->BaseFood, play->GetFoodUpCost());
    if (TakeOutController) TakeOutController->ShowSpecUp(play->BaseTakeOut, play->GetTakeoutCost());
    if (ExpText) ExpText->SetText(std::to_string(play->GetFame()));
}

// Rebuilds the whole take-out grid instead of updating cards in place. It runs when the window is
// about to open and again through the callback given to the card panel.
void ReadyDirector::ShowSkillList() {
    PlayRecord* play = GameManager::PlayRecord();
    if (!play) return;
    // Kept as a member in grid order, since ReadyBot uses an index into this list to find the card
    // to tap.
    SkillRecords = play->TakeOutSkills;
    if (GridLayoutGroup) {
        // A copy of the list, because detaching a child changes the one being walked.
        const auto old = GridLayoutGroup->children();
        for (auto* child : old) {
            // Out of the layout at once; the object itself goes at the end of the frame.
            child->SetParent(nullptr);
            engine::GameObject::Destroy(&child->gameObject());
        }
        for (size_t i = 0; i < SkillRecords.size(); ++i) {
            ButtonCardController* card = CreateListCardView(GridLayoutGroup);
            card->IsAutoHide = false;
            card->SetSkill(
                static_cast<int>(i), GameManager::HeroRecord(), SkillRecords[i],
                [this](const SkillRecordPtr& tapped, ButtonCardController* view) {
                    view->IsBootSkill = false;
                    OpenSkillInfo(SkillInfoMode::Takeout, tapped, GameManager::HeroRecord(), true);
                },
                nullptr, nullptr);
            card->ShowSkill();
        }
    }
    if (TakeoutNumText) {
        const DatabaseOperator* data = GameManager::Data();
        const std::string count = std::to_string(play->GetTakeoutMax());
        // Falls back to the bare number when the tables or the text are missing.
        TakeoutNumText->SetText(
            data ? data->LocalizeData.GetSystemLocalize("TakeOutNum", count).value_or(count) : count);
    }
}

// Opens the panel from the template named in the tables, or through CreateSkillInfo when no such
// template is found. With `update` the panel also receives a callback that rebuilds the take-out
// list, as marks and free slots can change there. The job page's cards are only looked at, so they
// pass none.
void ReadyDirector::OpenSkillInfo(SkillInfoMode mode, const SkillRecordPtr& record, UnitRecord* user,
                                  bool update) {
    Sound(&SoundManager::PlayTouchSE);
    const DatabaseOperator* data = GameManager::Data();
    PrefabFactory factory =
        data ? PrefabData::GetTemplate(data->PrefabData.SkillInfoPrefab) : PrefabFactory();
    engine::GameObject* panel = factory ? factory(nullptr) : CreateSkillInfo(nullptr);
    auto* info = panel ? panel->GetComponent<CanvasSkillInfoController>() : nullptr;
    if (!info) return;
    std::function<void()> after;
    if (update) after = [this] { ShowSkillList(); };
    info->ShowInfo(mode, record, user, after);
}

}  // namespace game
