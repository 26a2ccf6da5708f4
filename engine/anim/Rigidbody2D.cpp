/*
 * Turns forces, gravity and drag into velocity, and velocity into local position, once per Update.
 * AddForce with Force only collects, and the next Step spends the sum.
 */
#include "engine/anim/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    float m = mass > 0 ? mass : 1.0f;
    if (mode == ForceMode2D::Impulse)
        velocity = velocity + force * (1.0f / m);
    else
        _pendingForce = _pendingForce + force;
}

void Rigidbody2D::Update() {
    Step(Time::deltaTime());
}

void Rigidbody2D::Step(float dt) {
    if (!simulated || dt <= 0) return;
    float m = mass > 0 ? mass : 1.0f;
    // Semi-implicit Euler: velocity first, then position with the new velocity.
    velocity = velocity + (gravity * gravityScale + _pendingForce * (1.0f / m)) * dt;
    // A force lasts one step, so a steady push must be added every frame.
    _pendingForce = {0, 0};
    // The clamp stops a large drag from reversing the motion: drag 2 with dt 0.1 keeps 0.8 of the
    // velocity, while drag 20 stops the body.
    if (drag > 0) velocity = velocity * std::max(0.0f, 1.0f - drag * dt);
    Vector3& p = transform().localPosition;
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
}

}  // namespace engine
