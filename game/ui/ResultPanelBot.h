#pragma once

namespace game {

/// The --autoplay answer of the result panel: once the fade has finished, now and then it tries the
/// advertisement that doubles the fame, then goes back to the preparation (to the title after the
/// ending, which offers no way back), all by taps.
class ResultPanelBot {
  public:
    /// One move; false when no result panel is open. While the panel fades in or an advertisement
    /// plays, the move is spent waiting, so nothing below the panel is tapped meanwhile.
    static bool Move();
};

}  // namespace game
