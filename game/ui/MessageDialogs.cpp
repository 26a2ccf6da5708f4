/*
 * Builds a dialog, fills it and ties the follow-up action to its closing, with Show as the common
 * path for both dialog sizes.
 */
#include "game/ui/MessageDialogs.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {
// Covers both a dialog that was not built and one without a controller; either way the follow-up
// runs at once, if there is one.
void Show(engine::GameObject* dialog, const std::string& text, std::function<void()> then) {
    auto* controller = dialog ? dialog->GetComponent<CanvasDialogController>() : nullptr;
    if (!controller) {
        if (then) then();
        return;
    }
    controller->ShowInfo(text, nullptr);
    controller->OnClosed = std::move(then);
}
}  // namespace

void ShowMessage(const std::string& text, std::function<void()> then, engine::Transform* parent) {
    Show(CreateMessageDialog(parent), text, std::move(then));
}

void ShowNotice(const std::string& text, std::function<void()> then, engine::Transform* parent) {
    Show(CreateNoticeDialog(parent), text, std::move(then));
}

void ShowMessageThenTitle(const std::string& text, engine::Transform* parent) {
    ShowMessage(
        text,
        [] {
            // The manager is looked up when the dialog closes, not when it opens. Without one the
            // title loads directly, with no curtain.
            if (GameManager::Instance)
                GameManager::Instance->LoadSceneOnCurtain(SceneName::Title, TransitionMode::Normal);
            else
                GameManager::LoadScene(SceneName::Title);
        },
        parent);
}

}  // namespace game
