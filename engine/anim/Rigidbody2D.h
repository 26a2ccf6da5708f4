#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

/// How AddForce treats its argument.
enum class ForceMode2D { Force, Impulse };

/// Simple 2D motion for small effects (floating numbers): velocity, gravity scaled per body,
/// impulses and forces, integrated every frame into the object's local position (x, y).
class Rigidbody2D : public Component {
  public:
    /// Acceleration of every body with gravityScale 1, in the object's local units per second squared.
    static inline Vector2 gravity{0, -9.81f};

    Vector2 velocity{0, 0};
    float gravityScale = 1.0f;
    float mass = 1.0f;
    /// Share of the velocity lost per second (0: none).
    float drag = 0.0f;
    bool simulated = true;

    /// Impulse: changes velocity at once by force / mass. Force: applied over the next step.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void Update() override;
    /// Integrates one step of seconds (Update uses the frame time).
    void Step(float seconds);

  private:
    Vector2 _pendingForce{0, 0};
};

}  // namespace engine
