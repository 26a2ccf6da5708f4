#pragma once
#include <cstdint>

namespace engine {

/// Insets of the screen area that system bars or display cut-outs cover, in canvas pixels.
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// Facts about the display as game code reads them: the logical canvas, the window, the safe area.
class Screen {
  public:
    static constexpr int CANVAS_WIDTH = 720;
    static constexpr int CANVAS_HEIGHT = 1280;

    /// The logical canvas size every layout uses.
    static int width() { return CANVAS_WIDTH; }
    static int height() { return CANVAS_HEIGHT; }
    /// Window size in pixels (the canvas size when headless).
    static int windowWidth() { return _windowWidth; }
    static int windowHeight() { return _windowHeight; }
    static void SetWindowSize(int width, int height);

    /// The current safe-area insets.
    static const SafeAreaInsets& safeArea() { return _safeArea; }
    /// Set by the platform layer (or a test) when the device reports its cut-outs.
    static void SetSafeArea(SafeAreaInsets insets);
    /// Goes up whenever the window size or the safe area changes, so what was laid out for the old
    /// screen knows to lay out again.
    static uint32_t revision() { return _revision; }

  private:
    static inline int _windowWidth = CANVAS_WIDTH;
    static inline int _windowHeight = CANVAS_HEIGHT;
    static inline SafeAreaInsets _safeArea{};
    static inline uint32_t _revision = 0;
};

}  // namespace engine
