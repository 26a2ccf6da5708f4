/*
 * Sends pointer input into UI trees and world pictures and checks which handler runs. Most tests
 * call the event system directly in canvas units with y up; the SDL tests start one step earlier,
 * with window events that are mapped through the letterbox first. A press picks its target, and
 * movement and time then decide whether the release counts as a tap, a drag or the end of a long
 * press. Layout and scrolling advance with the world, so several tests run frames between pointer
 * calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// Two buttons stacked at the same place; the later sibling is drawn on top.
class Stack : public UiFixture {
  protected:
    // The base fixture is complete before this body runs, so elements can be created here. Both
    // buttons cover x 260 to 460 and y 590 to 690, which makes the order of creation the one thing
    // that decides between them.
    Stack() {
        lower = Element("Lower", nullptr, {0.5f, 0.5f}, {200, 100}, {0, 0}, true);
        lower->AddComponent<Button>()->AddListener([this] { ++lowerClicks; });
        upper = Element("Upper", nullptr, {0.5f, 0.5f}, {200, 100}, {0, 0}, true);
        upper->AddComponent<Button>()->AddListener([this] { ++upperClicks; });
    }
    GameObject* lower = nullptr;
    GameObject* upper = nullptr;
    int lowerClicks = 0, upperClicks = 0;
    const Vector2 centre{360, 640};
};

// One change to the upper button before the tap. The values fall into two kinds: those that leave
// the button in the way but dead, and those that take it out of the hit test so that the lower one
// is reached.
enum class Change {
    None,
    UpperInactive,
    UpperNotInteractable,
    GroupNotInteractable,
    GroupPassesThrough,
    UpperNoRaycast
};

// The counts are the clicks expected on each button after a single tap at the centre; both zero
// means the tap was swallowed.
struct RouteCase {
    const char* what;
    Change change;
    int upperClicks, lowerClicks;
};

class Routing : public Stack, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, TopmostAcceptingElementGetsTheTap) {
    switch (GetParam().change) {
        case Change::None:
            break;
        case Change::UpperInactive:
            upper->SetActive(false);
            break;
        case Change::UpperNotInteractable:
            upper->GetComponent<Button>()->interactable = false;
            break;
        case Change::GroupNotInteractable:
            upper->AddComponent<CanvasGroup>()->interactable = false;
            break;
        case Change::GroupPassesThrough:
            upper->AddComponent<CanvasGroup>()->blocksRaycasts = false;
            break;
        case Change::UpperNoRaycast:
            // The flag sits on the image, not on the button: without a graphic that can be hit,
            // the button is not found either.
            upper->GetComponent<Image>()->raycastTarget = false;
            break;
    }
    Tap(centre);
    EXPECT_EQ(upperClicks, GetParam().upperClicks) << GetParam().what;
    EXPECT_EQ(lowerClicks, GetParam().lowerClicks) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Routing,
    ::testing::Values(
        RouteCase{"later sibling is on top", Change::None, 1, 0},
        RouteCase{"inactive objects are not hit", Change::UpperInactive, 0, 1},
        // A disabled control still covers what lies below it, it just does nothing.
        RouteCase{"disabled button swallows the tap", Change::UpperNotInteractable, 0, 0},
        RouteCase{"non-interactable group swallows the tap", Change::GroupNotInteractable, 0, 0},
        RouteCase{"group that does not block lets it through", Change::GroupPassesThrough, 0, 1},
        RouteCase{"graphic that is no target lets it through", Change::UpperNoRaycast, 0, 1}));

TEST_F(Stack, TapNeedsTheReleaseOverThePressedControl) {
    events.PointerDown(centre);
    events.PointerUp({360, 100});  // slid off (a drag, and elsewhere)
    EXPECT_EQ(upperClicks, 0);
    // Small jitter under the drag threshold still taps.
    events.PointerDown(centre);
    // The move is 5 across and 3 up, about 5.8 units in total, and ends over the same button.
    events.PointerMove({365, 643});
    events.PointerUp({365, 643});
    EXPECT_EQ(upperClicks, 1);
    // Outside every element nothing is hit.
    Tap({20, 20});
    EXPECT_EQ(upperClicks + lowerClicks, 1);
    EXPECT_EQ(events.Raycast({20, 20}), nullptr);
    EXPECT_EQ(events.Raycast(centre), upper);
}

TEST_F(Stack, ButtonLooksPressedWhileHeld) {
    world.Step(1);
    auto* image = upper->GetComponent<Image>();
    auto* button = upper->GetComponent<Button>();
    EXPECT_EQ(image->tint.r, button->normalColor.r);
    events.PointerDown(centre);
    EXPECT_TRUE(button->IsPressed());
    // No frame runs between the press and this check, so the press itself has to change the tint.
    EXPECT_EQ(image->tint.r, button->pressedColor.r);
    events.PointerUp(centre);
    EXPECT_FALSE(button->IsPressed());
    button->interactable = false;
    // Switching interactable off is only a field write, so a frame is run before the disabled tint
    // is checked.
    world.Step(1);
    EXPECT_EQ(image->tint.a, button->disabledColor.a);
}

TEST_F(UiFixture, LongPressReplacesTheTap) {
    GameObject* card = Element("Card", nullptr, {0.5f, 0.5f}, {150, 200}, {0, 0}, true);
    auto* l = card->AddComponent<PointerListener>();
    int clicks = 0, longs = 0, downs = 0, ups = 0;
    l->onClick = [&] { ++clicks; };
    l->onLongPress = [&] { ++longs; };
    l->onDown = [&] { ++downs; };
    l->onUp = [&] { ++ups; };
    // A finger held still sends no events, so the event system has to be ticked with the frames to
    // notice how long the press has lasted.
    world.inputPhase = [this] { events.Tick(); };
    events.PointerDown({360, 640});
    world.RunFor(0.3);
    EXPECT_EQ(longs, 0);
    // The press has now lasted 0.6 seconds in total. With none at 0.3 and one here, the long press
    // time must lie between the two.
    world.RunFor(0.3);
    EXPECT_EQ(longs, 1);
    world.RunFor(0.5);
    EXPECT_EQ(longs, 1);  // once per press
    events.PointerUp({360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    // The long press suppresses the click but not the release, so onDown and onUp stay paired.
    EXPECT_EQ(ups, 1);
}

TEST_F(UiFixture, HandlerDestroyedDuringThePressIsNotCalled) {
    GameObject* b = Element("Doomed", nullptr, {0.5f, 0.5f}, {200, 100}, {0, 0}, true);
    int clicks = 0;
    b->AddComponent<Button>()->AddListener([&] { ++clicks; });
    events.PointerDown({360, 640});
    GameObject::Destroy(b);
    // The press still refers to the button when it is freed, so the release has to cope with a
    // target that no longer exists.
    world.Step(1);  // freed at the end of the frame
    events.PointerUp({360, 640});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, DragScrollsAndClipsTheList) {
    GameObject* view = Element("View", nullptr, {0.5f, 0.5f}, {300, 200}, {0, 0}, true);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = world.CreateObject("Content", &view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // The content is as wide as the view and hangs from its top edge, so an anchored y of 0 shows
    // the first item and larger values move the list up.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->SetFitToContent(true);
    v->SetControlChildWidth(true);
    scroll->content = crt;
    int clicked = -1;
    for (int i = 0; i < 6; ++i) {
        GameObject* item = Element("Item" + std::to_string(i), content, {0, 0}, {10, 100}, {0, 0}, true);
        item->AddComponent<Button>()->AddListener([&clicked, i] { clicked = i; });
    }
    Layout();
    // Six items of 100 make the content 600 tall, and the view shows 200 of it, which leaves 400
    // to scroll.
    EXPECT_FLOAT_EQ(scroll->ScrollRange(), 400);
    // Item 2 starts below the viewport: a tap there hits nothing in the list.
    Tap({360, 640 - 100 - 50 - 10});
    EXPECT_EQ(clicked, -1);
    Tap({360, 640 + 50});
    EXPECT_EQ(clicked, 0);

    // Drag up by 150: the content follows, and the drag is not a tap.
    clicked = -1;
    events.PointerDown({360, 600});
    for (int i = 1; i <= 5; ++i) {
        events.PointerMove({360, 600 + 30.0f * i});
        world.Step(1);
    }
    events.PointerUp({360, 750});
    EXPECT_EQ(clicked, -1);
    // The five moves of 30 count in full, so the distance needed to recognise the drag is not
    // lost. The value is read before another frame runs, so coasting cannot have added to it.
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 150);
    // Dragging far past the end stops at the last item.
    events.PointerDown({360, 560});
    // The drag of 640 would take the content from 150 to 790, which is held at the range of 400.
    events.PointerMove({360, 1200});
    events.PointerUp({360, 1200});
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 400);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    world.Step(30);
    // Scrolled to the end, the view shows item 4 at y 640 to 740 and item 5 at 540 to 640, so a
    // tap at 590 lands on the last one.
    Tap({360, 640 - 50});
    EXPECT_EQ(clicked, 5);
}

TEST_F(UiFixture, WorldPicturesAreTouchedNearestFirstAndBelowTheUi) {
    GameObject* camObj = world.CreateObject("Camera");
    camObj->AddComponent<Camera>()->SetAsMain();
    // Makes a touchable picture on the camera's axis at depth z, so that pictures at different
    // depths overlap at the canvas centre. The handler keeps the pointer to the counter, which
    // must outlive the picture.
    auto picture = [&](const char* name, float z, int* hits) {
        GameObject* o = world.CreateObject(name);
        o->transform().localPosition = {0, 0, z};
        o->AddComponent<BillboardRenderer>();
        o->AddComponent<TouchArea>()->onClick = [hits] { ++*hits; };
        return o;
    };
    int nearHits = 0, farHits = 0;
    picture("Far", 6, &farHits);
    GameObject* nearOne = picture("Near", 3, &nearHits);
    Tap({360, 640});
    EXPECT_EQ(nearHits, 1);
    EXPECT_EQ(farHits, 0);
    nearOne->GetComponent<TouchArea>()->interactable = false;  // covers but does nothing
    Tap({360, 640});
    EXPECT_EQ(nearHits + farHits, 1);
    nearOne->SetActive(false);
    Tap({360, 640});
    EXPECT_EQ(farHits, 1);
    // A UI panel over the picture takes the touch.
    Element("Panel", nullptr, {0.5f, 0.5f}, {720, 300}, {0, 0}, true);
    Tap({360, 640});
    EXPECT_EQ(farHits, 1);
}

// SDL events through the letterbox: a window twice the canvas size with bars on the sides.
class SdlPointer : public Stack {
  protected:
    // 720 x 1280 fits into 1640 x 2560 at scale 2, giving a picture 1440 wide with bars of 100 on
    // each side. Window x is therefore 100 + 2 * canvas x, and window 820, 1280 is the canvas
    // centre.
    SdlPointer() : input(events) {
        input.letterbox = [] { return Letterbox(1640, 2560, 720, 1280); };
        input.windowSize = [](int* w, int* h) {
            *w = 1640;
            *h = 2560;
        };
    }
    void Send(SDL_Event e) { input.Handle(e); }
    // SDL_Event is a union, so only the member that belongs to the type is filled in. A caller
    // passes SDL_TOUCH_MOUSEID as which to imitate the mouse events SDL makes from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels: 0.5, 0.5 here is window
    // pixel 820, 1280.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        e.tfinger.touchId = 1;
        return e;
    }
    PointerInput input;
};

TEST_F(SdlPointer, MouseMapsThroughTheLetterbox) {
    // The button spans canvas x 260..460, which is window x 100 + 520..920.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100 + 530, 1280));
    Send(Mouse(SDL_MOUSEBUTTONUP, 100 + 530, 1280));
    EXPECT_EQ(upperClicks, 1);
    // Window x 600 is canvas x 250, ten units short of the button's edge at 260.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100 + 500, 1280));  // just left of the button
    Send(Mouse(SDL_MOUSEBUTTONUP, 100 + 500, 1280));
    EXPECT_EQ(upperClicks, 1);
}

TEST_F(SdlPointer, TouchIsOnePointerWithoutDuplicates) {
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    // SDL's synthetic mouse copy of the touch is ignored.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 820, 1280, SDL_TOUCH_MOUSEID));
    // A second finger neither presses nor releases.
    Send(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8));
    Send(Finger(SDL_FINGERUP, 0.1f, 0.1f, 8));
    EXPECT_TRUE(events.IsPressed());
    // The copied mouse release comes before the real one. The single click at the end shows that
    // the press was counted once.
    Send(Mouse(SDL_MOUSEBUTTONUP, 820, 1280, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 0.5f, 0.5f, 7));
    EXPECT_EQ(upperClicks, 1);
    EXPECT_FALSE(events.IsPressed());
}

}  // namespace

namespace {

TEST_F(UiFixture, FlickCoastsToAStopWithinTheList) {
    GameObject* view = Element("View", nullptr, {0.5f, 0.5f}, {300, 200}, {0, 0}, true);
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Element("Content", view, {0.5f, 1}, {300, 2000});
    auto* crt = content->GetComponent<RectTransform>();
    crt->SetPivot({0.5f, 1});
    scroll->content = crt;
    world.Step(1);
    // Fast upward strokes, released while still moving.
    events.PointerDown({360, 560});
    for (int i = 1; i <= 4; ++i) {
        // A frame passes before each move, so the strokes have a speed. The release follows the
        // last move directly, with no still frame to slow it down.
        world.Step(1);
        events.PointerMove({360, 560 + 40.0f * i});
    }
    events.PointerUp({360, 720});
    float released = crt->anchoredPosition().y;
    EXPECT_FLOAT_EQ(released, 160);
    EXPECT_GT(scroll->velocity(), 1000);
    world.Step(10);
    EXPECT_GT(crt->anchoredPosition().y, released + 100);
    world.RunFor(5);
    EXPECT_EQ(scroll->velocity(), 0);
    // The content is 2000 tall in a view of 200, so coasting may carry it to 1800 at most.
    EXPECT_LE(crt->anchoredPosition().y, scroll->ScrollRange());

    // Holding still before lifting does not coast.
    float before = crt->anchoredPosition().y;
    events.PointerDown({360, 600});
    world.Step(1);
    events.PointerMove({360, 560});
    // Five frames without movement let the measured speed die away, so after the release only the
    // 40 units of the drag itself remain.
    world.Step(5);
    events.PointerUp({360, 560});
    world.Step(10);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, before - 40);
}

}  // namespace

namespace {

TEST_F(UiFixture, TouchesFollowThePictureShape) {
    world.CreateObject("Camera")->AddComponent<Camera>()->SetAsMain();
    // A 4x4 picture whose left half is opaque and right half transparent.
    auto tex = Texture::Create(4, 4);
    // Pitch is in bytes and may include padding, so a row is pitch / 4 pixels of four bytes, not
    // simply the width. All bits set is opaque white in whatever order the channels are stored.
    Uint32* px = static_cast<Uint32*>(tex->surface()->pixels);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) px[y * (tex->surface()->pitch / 4) + x] = 0xFFFFFFFFu;
    GameObject* o = world.CreateObject("Creature");
    o->transform().localPosition = {0, 0, 4};
    o->transform().localScale = {2, 2, 1};
    auto* picture = o->AddComponent<BillboardRenderer>();
    picture->sprite = std::make_shared<Sprite>(tex);
    auto* area = o->AddComponent<TouchArea>();
    int hits = 0;
    area->onClick = [&] { ++hits; };
    EXPECT_FLOAT_EQ(picture->WorldSize().x, 2);
    // The picture is 2 units wide at depth 4, so it covers focal length * 2 / 4 on screen. The
    // last division by 4 puts the two taps in the middle of the opaque and the transparent half.
    float quarter = Camera::main()->FocalLength() * 2 / 4 / 4;  // a quarter of the picture's width on screen
    Tap({360 - quarter, 640});
    EXPECT_EQ(hits, 1);
    Tap({360 + quarter, 640});  // transparent side
    EXPECT_EQ(hits, 1);
    area->followShape = false;
    Tap({360 + quarter, 640});
    EXPECT_EQ(hits, 2);
}

}  // namespace
