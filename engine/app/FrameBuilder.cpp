/*
 * Resets the clear colour on each build, so a frame without a main camera shows just the UI over
 * the default colour.
 */
#include "engine/app/FrameBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

void FrameBuilder::Build(World& world, DrawList& out) {
    out.Clear();
    _clear = {18, 16, 24, 255};
    if (Camera* camera = Camera::main()) {
        _clear = camera->backgroundColor;
        _scene.Build(world, *camera, out);
    }
    _ui.Build(world, out);
}

}  // namespace engine
