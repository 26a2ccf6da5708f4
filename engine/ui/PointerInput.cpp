/*
 * Reduces mouse and touch to one press at a time and forwards it in canvas units with y up.
 * _mouseDown and _fingerDown are never both set: a press from one device is dropped while the
 * other holds the pointer, and moves and releases pass only for the device that pressed. Text and
 * editing keys go straight to the EventSystem.
 */
#include "engine/ui/PointerInput.h"

#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Vector2 PointerInput::ToCanvas(float wx, float wy) const {
    // Without a letterbox callback the window is taken to be exactly canvas-sized.
    Letterbox box = letterbox ? letterbox()
                              : Letterbox(Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT, Screen::CANVAS_WIDTH,
                                          Screen::CANVAS_HEIGHT);
    Vector2 p = box.WindowToCanvas(wx, wy);
    return {p.x, Screen::CANVAS_HEIGHT - p.y};  // the UI counts y upwards
}

bool PointerInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Ignored mouse events still count as handled. A press dropped here leaves _mouseDown
            // false, so its later motion and release are dropped too and the EventSystem gets no
            // release without a press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _fingerDown)
                return true;
            _mouseDown = true;
            _events.PointerDown(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only during a press, so hovering is not reported.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return true;
            _events.PointerMove(ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown)
                return true;
            _mouseDown = false;
            _events.PointerUp(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL reports the mouse as a touch device too when asked to; that device is not a finger.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Touch positions are fractions of the window: x = 0.5 in a window 1280 wide becomes
            // 640. The canvas size is the fallback here, which matches the fallback letterbox in
            // ToCanvas.
            int w = Screen::CANVAS_WIDTH, h = Screen::CANVAS_HEIGHT;
            if (windowSize) windowSize(&w, &h);
            Vector2 p = ToCanvas(e.tfinger.x * w, e.tfinger.y * h);
            if (e.type == SDL_FINGERDOWN) {
                if (_fingerDown || _mouseDown) return true;  // one pointer only
                _fingerDown = true;
                // The id ties the press to this finger; motion or lifting of another finger fails
                // the comparison below and changes nothing.
                _finger = e.tfinger.fingerId;
                _events.PointerDown(p);
            } else if (_fingerDown && e.tfinger.fingerId == _finger) {
                if (e.type == SDL_FINGERMOTION) {
                    _events.PointerMove(p);
                } else {
                    _fingerDown = false;
                    _events.PointerUp(p);
                }
            }
            return true;
        }
        case SDL_TEXTINPUT:
            _events.TextInput(e.text.text);
            return true;
        // Keys other than backspace and the two enter keys return false, leaving them to the
        // caller.
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE)
                _events.Backspace();
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                _events.Submit();
            else
                return false;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may go to another window, so the press is cancelled now instead of
                // waiting for it. With both flags cleared, a release that does arrive later is
                // ignored. The result stays false so that the caller can react to the window event
                // as well.
                _mouseDown = _fingerDown = false;
                _events.CancelPointer();
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
