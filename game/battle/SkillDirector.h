#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "game/battle/ISkillEffectView.h"
#include "game/battle/SkillRequestContext.h"
#include "game/battle/SkillStatus.h"

namespace game {

class SkillElement;

/// The skill engine of a scene: queues every use of a skill and resolves the requests strictly one at a
/// time in a timed routine (costs, targets, power, effects, hit events, wear-offs).
///
/// Timing contract: the pump runs in Update; a request starts only when none is resolving and at least
/// SKILLACTION_INTERVAL has passed since the previous start; every element repetition is followed by a
/// BOOT_INTERVAL pause; reactions raised while a request resolves queue behind it.
class SkillDirector : public engine::Component {
  public:
    static constexpr float SKILLLEVEL_RATEUP = 0.25f;
    static constexpr float SKILLACTION_INTERVAL = 0.3f;
    static constexpr float BOOT_INTERVAL = 0.15f;
    /// Reactions nested deeper than this below one request are dropped: a reaction that raises the event
    /// it reacts to would otherwise never end. Honest chains (a hit, its counter, the counter's defeat
    /// and the job's follow-up) stay well inside it.
    static constexpr int MAX_REACTION_DEPTH = 8;

    using UnitList = std::vector<UnitRecord*>;

    /// The engine of the current scene (the one created last), or null.
    static SkillDirector* Instance;

    /// Where shown effects and equipment flashes go (the hero's status panel and the scene's effect
    /// templates); set by the scene, may stay null.
    ISkillEffectView* HeroStatus = nullptr;
    /// Colour of guard numbers, a designer choice set by the scene.
    Color EffectGuard{0.45f, 0.75f, 1.0f, 1.0f};

    /// Becomes the scene's engine and plugs itself into the records' hooks.
    void Awake() override;
    /// The queue pump: starts the next request when none resolves and the spacing has passed.
    void Update() override;
    /// A deactivated engine's routine has ended, so its request is forgotten; a disabled one keeps resolving
    /// it (and starts nothing new until enabled again).
    void OnDisable() override;
    /// Leaves the hooks and the instance to a newer engine, or clears them.
    void OnDestroy() override;

    /// Appends a request to the queue; the pump starts it in turn.
    void SetSkill(SkillStatus skillStatus);
    /// Queues the reactions of the user's conditions, equipment and job to a battle event.
    void SetBootSkill(UnitRecord* userRecord, UnitRecord* targetRecord, SkillActionCode actionCode);

    /// Plugs the power formula into the records' hook for previews; done at start-up and by every engine.
    static void InstallFormulas();
    /// Power of one element for one user; a preview (isReal false) only reads conditions. -1 without element.
    static int GetSkillPower(UnitRecord& userRecord, const SkillElement* skillElement,
                             const SkillRecord& skillRecord, bool isReal);
    /// Skill-point cost of a card after the user's cost conditions.
    static int GetSkillPoint(const SkillRecord& skillRecord, UnitRecord& userRecord, bool isReal);
    /// The card's own arrow-point cost.
    static int GetArrowPoint(const SkillRecord& skillRecord, UnitRecord& userRecord);
    /// The card's own material-point cost.
    static int GetMaterialPoint(const SkillRecord& skillRecord, UnitRecord& userRecord);

    /// The side of a unit category: for the hero a new list with the hero, for monsters the field's list.
    static std::optional<UnitList> GetTeamRecords(UnitCategory unitCategory);
    /// The opposing side of a unit category: the field's monsters for the hero, the hero for monsters.
    static std::optional<UnitList> GetEnemyRecords(UnitCategory unitCategory);

    /// Shows an effect template at the position's (x, y, 0) with a number and colour; nothing for an empty
    /// name.
    void ShowEffectPrefab(const std::string& effectPrefab, const engine::Vector3& position, int effectNum,
                          const Color& color);
    /// Shows an effect template without number.
    void ShowEffectPrefab(const std::string& effectPrefab, const engine::Vector3& position);

    /// True while a request is resolving.
    bool IsBooting() const { return isBooting; }
    /// Requests waiting to start.
    size_t QueuedCount() const { return SkillStatuses.size(); }
    /// The waiting requests in the order they will start.
    const std::deque<SkillStatus>& Queue() const { return SkillStatuses; }
    /// Life lost by each target of the latest Damage repetition.
    const std::vector<int>& PreDamage() const { return _lastHits.Damage; }

  private:
    engine::Routine ActionSkill(SkillStatus skillStatus);
    /// Fills the context's targets for one repetition; false when the request ends with OutOfPlace.
    bool SelectTargets(SkillRequestContext& context);
    /// Computes the current element's power and runs its code's handler.
    void ApplyElement(SkillRequestContext& context);
    /// Queues one reaction of the user, one deeper than the request resolving now; false when the chain
    /// is cut there.
    bool QueueReaction(std::shared_ptr<SkillRecord> skill, UnitRecord* userRecord, UnitRecord* targetRecord,
                       SkillActionCode actionCode);
    void InstallHooks();
    /// True when the unit is the run's hero or one of the field's monsters.
    static bool IsOnField(const UnitRecord* unit);

    std::deque<SkillStatus> SkillStatuses;
    float effectTimer = 0;
    SkillRequestContext::LastHits _lastHits;
    bool isBooting = false;
    engine::RoutineId _resolvingRoutine = 0;
    /// The request whose synchronous part runs now (its element or its finish), so the events it raises
    /// count as its reactions; null between frames.
    SkillRequestContext* _raising = nullptr;
    int _nextChain = 0;
    /// Chains already cut at the depth limit (rare, so a short list).
    std::vector<int> _reportedChains;
};

}  // namespace game
