/*
 * Builds small UI trees for tests in one world: elements hang under a shared canvas, a layout pass
 * run by hand places them, and taps enter through the event system. Add elements first, then call
 * Layout, then read rectangles.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPass.h"

namespace engine::testing {

/// A world with one full-screen canvas and an event system.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : events(world) {
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }

    /// A UI object under `parent` (the canvas when null) anchored at one point.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                        Vector2 pos = {0, 0}, bool withImage = false) {
        GameObject* o = world.CreateObject(name, &(parent ? parent : canvas)->transform());
        o->AddComponent<RectTransform>()->SetAnchor(anchor, size, pos);
        if (withImage) o->AddComponent<Image>();
        return o;
    }
    void Layout() {
        UiPass pass;
        pass.Layout(world);
    }
    static Rect R(GameObject* o) { return o->GetComponent<RectTransform>()->worldRect(); }
    void Tap(Vector2 p) {
        events.PointerDown(p);
        // The step between press and release puts them in different world steps, as with a real
        // tap.
        world.Step(1);
        events.PointerUp(p);
    }

    // Must stay declared before events: members are constructed in declaration order, and events
    // takes world in its constructor.
    World world;
    EventSystem events;
    GameObject* canvas = nullptr;
};

}  // namespace engine::testing
