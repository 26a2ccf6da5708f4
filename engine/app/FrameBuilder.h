#pragma once
#include <SDL_pixels.h>

#include "engine/render/DrawList.h"
#include "engine/render/ScenePass.h"
#include "engine/ui/UiPass.h"

namespace engine {

class World;

/// Builds one frame's draw list: the 3D view of the main camera, then every canvas on top.
/// This is all of our own per-frame drawing work; no renderer is needed.
class FrameBuilder {
  public:
    /// Clears the list and fills it with this frame's 3D view and UI.
    void Build(World& world, DrawList& out);
    /// The colour the frame starts from (the main camera's background).
    SDL_Color clearColor() const { return _clear; }
    /// The passes of the last build, for their counts.
    const ScenePass& scenePass() const { return _scene; }
    const UiPass& uiPass() const { return _ui; }

  private:
    ScenePass _scene;
    UiPass _ui;
    SDL_Color _clear{18, 16, 24, 255};
};

}  // namespace engine
