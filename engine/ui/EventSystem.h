#pragma once
#include <functional>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiPass.h"

namespace engine {

class World;
class GameObject;
class InputField;
class Component;

/// Routes the one pointer (mouse or first finger) to the UI and to touch areas of world pictures, and
/// typed text to the focused input field. Positions are canvas units (origin bottom left, y up).
/// The topmost element hit decides: its nearest handler gets the press; inactive objects are not
/// hit; a control that is not interactable swallows the event without acting on it.
class EventSystem {
  public:
    /// Routes input into this world and becomes the current event system.
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The event system of the running application or test (the latest one made).
    static EventSystem* Current() { return _current; }

    /// The pointer went down, moved, or went up at a canvas position.
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    /// Forgets a press without a tap (the window lost focus, a second finger took over).
    void CancelPointer();
    /// Called once per frame: fires long presses.
    void Tick();

    /// Typed text and the delete key, for the focused field.
    void TextInput(std::string_view utf8);
    void Backspace();
    /// Enter: ends editing of the focused field.
    void Submit();
    /// Gives a field the keyboard (nullptr: none); the old one ends its edit.
    void Focus(InputField* field);
    /// The field that has the keyboard.
    InputField* focused() const { return _focused; }

    /// The object whose handler would receive a press here (nullptr: nothing or the background).
    GameObject* Raycast(Vector2 position);
    /// True while the pointer is down.
    bool IsPressed() const { return _pressed; }

    float longPressSeconds = 0.5f;
    float dragThreshold = 20.0f;  // canvas units of movement that turn a press into a drag
    /// Called with true when a field wants the platform's text input, false when none does.
    std::function<void(bool)> onTextInputWanted;

  private:
    struct Target {
        PointerHandler* handler = nullptr;
        Component* component = nullptr;
        bool interactable = false;
        int objectId = 0;  // the component's object, to notice when it is gone
    };
    Target FindPressTarget(Vector2 position, PointerHandler** dragHandler, Component** dragComponent);
    bool StillAlive(Component* c, int objectId) const;

    static inline EventSystem* _current = nullptr;
    EventSystem* _previous = nullptr;
    World& _world;
    UiPass _pass;
    bool _pressed = false, _dragging = false, _longFired = false;
    double _pressTime = 0;
    Vector2 _pressPos, _lastPos;
    Target _press;
    PointerHandler* _drag = nullptr;
    Component* _dragComponent = nullptr;
    int _dragObjectId = 0;
    InputField* _focused = nullptr;
    int _focusedObjectId = 0;
};

}  // namespace engine
