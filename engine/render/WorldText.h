#pragma once
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// Text standing in the 3D view, facing the camera (labels, floating numbers over a scene).
class WorldText : public WorldRenderer {
  public:
    /// Changes the string (re-laid out on the next draw).
    void SetText(std::string text);
    /// The current string.
    const std::string& text() const { return _text; }
    int fontSize = 48;            // raster size in pixels
    float characterSize = 0.01f;  // world units per raster pixel
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void Collect(ScenePass& pass, const Matrix4& localToCamera) override;

  private:
    std::string _text;
    TextLayoutResult _layout;
    int _laidOutSize = -1;
    bool _dirty = true;
};

}  // namespace engine
