/*
 * Creates a canvas object with no parent and a "Safe" child that carries the safe-area component,
 * and returns the child's transform; a caller that needs the whole screen, such as for a
 * background, uses its parent().
 */
#include "game/scenes/SceneCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace game {

engine::Transform* CreateSceneCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* canvas = engine::GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    engine::GameObject* safe = engine::GameObject::Create("Safe", &canvas->transform());
    safe->AddComponent<engine::RectTransform>();
    safe->AddComponent<engine::SafeArea>();
    return &safe->transform();
}

}  // namespace game
