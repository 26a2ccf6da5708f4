#pragma once
#include <memory>

namespace game {

/// Per-battle marker created empty at each battle start; it carries nothing yet.
class BattleRecord {
  public:
    /// Resets the marker (nothing to reset).
    void InitBattleRecord() {}

    template <class V>
    void Fields(V&) {}
};

}  // namespace game
