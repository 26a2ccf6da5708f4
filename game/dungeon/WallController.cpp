#include "game/dungeon/WallController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void WallController::Update() {
    if (!isDelete) return;
    const float dt = engine::Time::deltaTime();
    engine::Debug::Log(gameObject().name());
    engine::Vector3& scale = transform().localScale;
    // The scale is still written in the frame the block goes, so the last drawn frame is the smallest.
    const bool gone = scale.x - dt <= 0;
    scale = {scale.x - dt, scale.y - dt, scale.z - dt};
    if (gone) engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
