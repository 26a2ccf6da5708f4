#pragma once

namespace game {

/// The --autoplay player of the preparation: on the upgrade page it now and then buys an upgrade it
/// can afford, then starts the run, marking a card to take along when there are free slots. Every
/// move is a tap through the event system; every choice comes from engine::Random.
class ReadyBot {
  public:
    static constexpr const char* NEXT = "ReadyCanvas/Safe/JobPage/NextButton";
    static constexpr const char* START = "ReadyCanvas/Safe/SpecPage/StartButton";
    static constexpr const char* ROWS = "ReadyCanvas/Safe/SpecPage/Rows/Row";
    static constexpr const char* TAKEOUT_START = "ReadyCanvas/Takeout/Window/StartButton";
    static constexpr const char* TAKEOUT_CARDS = "ReadyCanvas/Takeout/Window/View/Content";
    static constexpr const char* CHECK_GO = "ReadyCanvas/Check/Window/GoButton";

    /// One move; false when there is nothing to tap right now.
    static bool Move();
};

}  // namespace game
