#pragma once
#include <memory>
#include <string>

namespace engine {

class World;
class Transform;
class Sprite;

/// The engine showcase: a walking camera in a corridor of tile boxes with pictures and world text,
/// under a UI of panels, texts in both languages, buttons, a slider, an input field, a scrolling card
/// grid, an animated dialog and floating numbers. Run with --demo; benchmarks reuse its builders.
class DemoScene {
  public:
    static constexpr const char* SCENE_NAME = "EngineDemo";

    /// Registers the scene with the world.
    static void Register(World& world);
    /// Builds the scene's objects into the world (what the registered builder does).
    static void Build(World& world);

    /// Lays `floors` dungeon floors of tile boxes (a grid maze per floor, about 600 boxes each) under
    /// a new root object named "Scenery"; returns the number of boxes made.
    static int BuildScenery(World& world, int floors);
    /// The four scenery tiles (wall, floor, ceiling, trim) as sprites of one generated atlas.
    static std::shared_ptr<Sprite> TileSprite(int index);
    /// A generated pixel-art creature picture.
    static std::shared_ptr<Sprite> CreatureSprite();
    /// A generated rounded panel with 9-slice borders.
    static std::shared_ptr<Sprite> PanelSprite();

    /// Grid size of one floor and the camera's walking lane (an always-open column).
    static constexpr int FLOOR_WIDTH = 24;
    static constexpr int FLOOR_DEPTH = 18;
    static constexpr int LANE_X = FLOOR_WIDTH - 2;
};

}  // namespace engine
