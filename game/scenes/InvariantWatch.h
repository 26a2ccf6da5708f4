#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

/// Behind --check-invariants (debug builds): at the end of every frame checks the run's rules
/// (CheckRunInvariants) and, when the battle scene is left, that its skill engine has nothing
/// queued or resolving. A broken rule is printed with the frame and scene, and the process aborts,
/// so a soak or a test cannot miss it.
class InvariantWatch : public engine::Component {
  public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The broken rules of the current run and scene right now (empty when sound); what the frame
    /// check fails on.
    static std::vector<std::string> Check();
    /// Frames checked so far.
    static long long FramesChecked() { return _frames; }

  private:
    void CheckAtFrameEnd();
    static inline long long _frames = 0;
    static inline long long _battleEnds = 0;
};

/// Creates the persistent watch object.
void CreateInvariantWatch();

}  // namespace game
