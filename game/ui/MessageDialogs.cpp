#include "game/ui/MessageDialogs.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void ShowMessage(const std::string& text, std::function<void()> then, engine::Transform* parent) {
    engine::GameObject* dialog = CreateMessageDialog(parent);
    auto* controller = dialog ? dialog->GetComponent<CanvasDialogController>() : nullptr;
    if (!controller) {
        if (then) then();
        return;
    }
    controller->ShowInfo(text, nullptr);
    controller->OnClosed = std::move(then);
}

void ShowMessageThenTitle(const std::string& text, engine::Transform* parent) {
    ShowMessage(
        text,
        [] {
            if (GameManager::Instance)
                GameManager::Instance->LoadSceneOnCurtain(SceneName::Title, TransitionMode::Normal);
            else
                GameManager::LoadScene(SceneName::Title);
        },
        parent);
}

}  // namespace game
