#include "engine/render/Screen.h"

namespace engine {

void Screen::SetWindowSize(int width, int height) {
    if (width > 0 && height > 0) {
        _windowWidth = width;
        _windowHeight = height;
    }
}

}  // namespace engine
