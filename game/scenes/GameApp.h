#pragma once

namespace game {

/// Runs the game: options, content, managers, scenes, then the frame loop. Returns the exit status.
int RunGame(int argc, const char* const* argv);

}  // namespace game
