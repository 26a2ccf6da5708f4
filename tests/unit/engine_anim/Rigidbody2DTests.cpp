/*
 * These tests check 2D body motion against numbers worked out by hand. One steps the body directly
 * and compares it with a closed formula; the other lets the world drive it and checks forces and
 * the simulated switch.
 */
#include <gtest/gtest.h>

#include "engine/anim/Rigidbody2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct FlightCase {
    const char* what;
    Vector2 impulse;
    float gravityScale;
    float mass;
};

class Flight : public ::testing::TestWithParam<FlightCase> {};

// The body is stepped directly and the world is not, so exactly 60 updates happen.
TEST_P(Flight, MatchesSemiImplicitEuler) {
    const FlightCase& c = GetParam();
    World world;
    GameObject* o = world.CreateObject("Number");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->gravityScale = c.gravityScale;
    body->mass = c.mass;
    body->AddForce(c.impulse, ForceMode2D::Impulse);
    const float dt = 1.0f / 60;
    const int steps = 60;
    for (int i = 0; i < steps; ++i) body->Step(dt);
    // Closed form of v(n) = v0 + n g dt, x(n) = sum of v(k) dt.
    Vector2 v0 = c.impulse * (1.0f / c.mass);
    float g = Rigidbody2D::gravity.y * c.gravityScale;
    // Velocity is updated before position, hence n(n + 1). For 60 steps the gravity factor is 1830
    // / 3600 = 0.5083; moving first would give 0.4917, well outside the tolerance.
    float expectedY = v0.y * dt * steps + g * dt * dt * steps * (steps + 1) / 2;
    EXPECT_NEAR(o->transform().localPosition.x, v0.x * dt * steps, 1e-3) << c.what;
    EXPECT_NEAR(o->transform().localPosition.y, expectedY, 1e-3) << c.what;
    EXPECT_NEAR(body->velocity.y, v0.y + g * dt * steps, 1e-3) << c.what;
}

// In the third case an impulse of 4 on mass 2 starts at speed 2.
INSTANTIATE_TEST_SUITE_P(Cases, Flight,
                         ::testing::Values(FlightCase{"floating number thrown up", {1, 5}, 1, 1},
                                           FlightCase{"no gravity keeps a straight line", {2, 3}, 0, 1},
                                           FlightCase{"heavier body is pushed less", {4, 4}, 1, 2},
                                           FlightCase{"strong gravity", {0, 20}, 3, 1}));

TEST(Rigidbody2D, ForceActsOverOneStepAndUpdateUsesTheFrameTime) {
    World world;
    GameObject* o = world.CreateObject("Body");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->AddForce({60, 0});  // for one step of 1/60 s: velocity 1
    world.Step(1);
    EXPECT_NEAR(body->velocity.x, 1, 1e-4);
    // Velocity stays 1 because the force was used up in the first step: 60 steps of 1/60 s move
    // the body by 1.
    world.Step(59);
    EXPECT_NEAR(o->transform().localPosition.x, 1, 1e-3);
    // The body still has its velocity, yet ten more steps must not move it.
    body->simulated = false;
    world.Step(10);
    EXPECT_NEAR(o->transform().localPosition.x, 1, 1e-3);
}

}  // namespace
