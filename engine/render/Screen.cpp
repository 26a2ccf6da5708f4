/*
 * Keeps the window size and safe area in shared state and raises the revision only on a real
 * change, so repeating the same values triggers no new layout; non-positive window sizes are
 * ignored.
 */
#include "engine/render/Screen.h"

namespace engine {

void Screen::SetWindowSize(int width, int height) {
    if (width > 0 && height > 0 && (width != _windowWidth || height != _windowHeight)) {
        _windowWidth = width;
        _windowHeight = height;
        ++_revision;
    }
}

void Screen::SetSafeArea(SafeAreaInsets insets) {
    const SafeAreaInsets& s = _safeArea;
    if (insets.left == s.left && insets.top == s.top && insets.right == s.right && insets.bottom == s.bottom)
        return;
    _safeArea = insets;
    ++_revision;
}

}  // namespace engine
