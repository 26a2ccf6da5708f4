/*
 * Steps through the tutorial pages by a page number held in the game record. The buttons change
 * that number through the pointer from TutorialNo and switch pages with ShowPage, which ignores
 * empty entries and numbers outside the list. Without a game record they do nothing.
 */
#include "game/ui/CanvasTutorial.h"

#include "engine/core/GameObject.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"

namespace game {

int* CanvasTutorial::TutorialNo() {
    auto* record = GameManager::GameRecord();
    return record ? &record->TutorialNo : nullptr;
}

void CanvasTutorial::ShowPage(int no, bool on) {
    if (no >= 0 && no < static_cast<int>(TutorialObjects.size()) && TutorialObjects[no])
        TutorialObjects[no]->SetActive(on);
}

void CanvasTutorial::ShowTutorial() {
    int* no = TutorialNo();
    if (no && *no >= 0) ShowPage(*no, true);
}

void CanvasTutorial::ButtonYes() {
    int* no = TutorialNo();
    if (!no) return;
    if (auto* s = Sound()) s->PlayTouchSE();
    *no += 1;
    if (GameManager::Instance) GameManager::Instance->AutoSave();
    ShowPage(0, false);
    ShowPage(*no, true);
}

void CanvasTutorial::ButtonNo() {
    int* no = TutorialNo();
    if (!no) return;
    if (auto* s = Sound()) s->PlayCancelSE();
    *no -= 1;
    if (GameManager::Instance) GameManager::Instance->AutoSave();
    gameObject().SetActive(false);
}

void CanvasTutorial::ButtonNext() {
    int* no = TutorialNo();
    if (!no) return;
    ShowPage(*no, false);
    *no += 1;
    // An empty entry or the end of the list closes the chapter. With pages 0 to 3 and entry 4
    // empty, leaving page 3 sets 4 here and 5 below.
    if (*no < static_cast<int>(TutorialObjects.size()) && TutorialObjects[*no]) {
        if (auto* s = Sound()) s->PlayTouchSE();
        ShowPage(*no, true);
        return;
    }
    if (auto* s = Sound()) s->PlayCancelSE();
    // Step over the divider so the number points at the next chapter's first page.
    *no += 1;
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
