/*
 * Tests the life of objects in a world: the order of component callbacks, deferred destruction,
 * lookup by name and path, transforms under a parent, scene changes and callbacks at the end of a
 * frame. Probe components write what happens to them into a Journal that the test holds; the test
 * moves time on with World::Step and then compares the entries. GameObject::Create and Find are
 * given no world, so each test constructs its World before it calls them. The fixtures keep the
 * console quiet and drop the log listeners after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Records every callback in one shared journal so tests can check the order across objects.
struct Journal {
    // An entry is the probe's tag, a dot and the callback, such as "a.Awake", appended in the
    // order of the calls.
    std::vector<std::string> entries;
    bool Contains(const std::string& e) const {
        for (auto& x : entries)
            if (x == e) return true;
        return false;
    }
    // Tells one call from several, which Contains can't; each comparison adds 0 or 1.
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : entries) n += x == e;
        return n;
    }
};

class Probe : public Component {
  public:
    Probe(Journal& j, std::string tag) : _j(j), _tag(std::move(tag)) {}
    void Awake() override { _j.entries.push_back(_tag + ".Awake"); }
    void Start() override { _j.entries.push_back(_tag + ".Start"); }
    void Update() override { _j.entries.push_back(_tag + ".Update"); }
    void OnDestroy() override { _j.entries.push_back(_tag + ".OnDestroy"); }

  private:
    // Held by reference, so the journal has to live until the last callback, OnDestroy included.
    Journal& _j;
    std::string _tag;
};

// Creates one object with a Probe from inside its first Update, which gives the tests a component
// that appears while the world is busy updating.
class SpawnOnUpdate : public Component {
  public:
    explicit SpawnOnUpdate(Journal& j) : _j(j) {}
    void Update() override {
        // Without the flag each frame would spawn another object, and its extra "late.Awake" would
        // break the exact comparison after the second step.
        if (!_done) {
            _done = true;
            GameObject::Create("late")->AddComponent<Probe>(_j, "late");
        }
    }

  private:
    Journal& _j;
    bool _done = false;
};

class SilenceLog : public ::testing::Test {
  protected:
    void SetUp() override { Debug::SetConsoleEnabled(false); }
    void TearDown() override {
        Debug::SetConsoleEnabled(true);
        // Listeners belong to Debug and not to a test, so one that captures a test's local
        // variables must not be left for the next test's messages.
        Debug::ClearListeners();
    }
};

using CoreObjectTest = SilenceLog;

TEST_F(CoreObjectTest, StartRunsOnceBeforeFirstUpdateThenUpdateEveryFrame) {
    Journal j;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject::Create("a")->AddComponent<Probe>(j, "a");
    // Awake has run inside AddComponent, before any frame; Start waits for the first step.
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a.Awake"}));
    world.Step(2);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(CoreObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject::Create("spawner")->AddComponent<SpawnOnUpdate>(j);
    // The spawner's Update runs in this frame and creates the probe, whose Awake comes at once,
    // while its Start and Update are left for the next frame.
    world.Step(1);
    EXPECT_FALSE(j.Contains("late.Start"));
    EXPECT_FALSE(j.Contains("late.Update"));
    world.Step(1);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"late.Awake", "late.Start", "late.Update"}));
}

TEST_F(CoreObjectTest, InactiveObjectAndItsChildrenDoNotUpdateOrStart) {
    Journal j;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>(j, "child");
    // Switched off before the first frame, so the child's Start is still owed when the parent
    // comes back on.
    parent->SetActive(false);
    world.Step(3);
    EXPECT_FALSE(j.Contains("child.Start"));
    EXPECT_FALSE(child->activeInHierarchy());
    // Only the parent's own flag was changed; the child keeps its own and is inactive through its
    // parent.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    world.Step(1);
    // The owed Start was put off, not lost: it comes in the first active frame, followed by Update
    // in the same frame.
    EXPECT_EQ(j.Count("child.Start"), 1);
    EXPECT_EQ(j.Count("child.Update"), 1);
}

TEST_F(CoreObjectTest, DestructionIsDeferredToTheEndOfTheFrameAndIncludesChildren) {
    Journal j;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    parent->AddComponent<Probe>(j, "parent");
    child->AddComponent<Probe>(j, "child");
    world.Step(1);
    GameObject::Destroy(parent);
    // A doomed object is no longer found, but it lives until the frame ends.
    EXPECT_EQ(world.FindIncludingInactive("parent"), nullptr);
    EXPECT_FALSE(j.Contains("parent.OnDestroy"));
    // The count still includes both doomed objects, and falls to 0 only after the step.
    EXPECT_EQ(world.ObjectCount(), 2u);
    world.Step(1);
    EXPECT_EQ(j.Count("parent.OnDestroy"), 1);
    // Only the parent was passed to Destroy; the child goes with it, and each hears OnDestroy
    // exactly once.
    EXPECT_EQ(j.Count("child.OnDestroy"), 1);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(CoreObjectTest, DestroyedObjectStillUpdatesInItsLastFrameButNotAfter) {
    Journal j;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>(j, "a");
    world.Step(1);
    // Drops Awake, Start and the first Update, so the journal shows only what follows Destroy.
    j.entries.clear();
    GameObject::Destroy(a);
    // The first of these frames gives the last Update and then OnDestroy; the second adds nothing.
    world.Step(2);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a.Update", "a.OnDestroy"}));
}

TEST_F(CoreObjectTest, FindByNameAndPath) {
    World world;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    GameObject* button = GameObject::Create("Button", &panel->transform());
    GameObject* hidden = GameObject::Create("Hidden", &panel->transform());
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Button"), button);
    // A bare name finds the button two levels down; a path names each level from Canvas on and
    // works with or without the leading slash.
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(world.FindIncludingInactive("Canvas/Panel/Hidden"), hidden);
    // This lookup belongs to the transform, so the name is taken relative to the panel.
    EXPECT_EQ(panel->transform().Find("Button"), &button->transform());
}

TEST_F(CoreObjectTest, WorldPositionFollowsParentTranslationRotationAndScale) {
    World world;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localEulerAngles = {0, 90, 0};
    parent->transform().localScale = {2, 2, 2};
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().localPosition = {1, 0, 0};
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by the parent's
    // (10, 0, 0), which gives (10, 0, -2).
    Vector3 p = child->transform().position();
    // A quarter turn about Y takes +X to -Z; scale doubles the offset.
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, -2);

    child->transform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child->transform().position().y, 4, 1e-5);
    // SetPosition takes a world position and must undo the parent's transform: 4 above the parent,
    // divided by its scale of 2, is 2 locally. The turn about Y leaves the height alone.
    EXPECT_NEAR(child->transform().localPosition.y, 2, 1e-5);
}

TEST_F(CoreObjectTest, ReparentingRefusesCyclesAndKeepsSiblingOrder) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* c = GameObject::Create("c", &a->transform());
    a->transform().SetParent(&b->transform());  // would make a cycle
    // The refused call changes nothing, so a is still a root and b still its child.
    EXPECT_EQ(a->transform().parent(), nullptr);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(a->transform().GetChild(0), &c->transform());
    // Moving c to the front shifts b from index 0 to 1.
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}

class SceneTest : public SilenceLog {};

TEST_F(SceneTest, LoadingASceneReplacesNonPersistentObjectsAtTheEndOfTheFrame) {
    Journal j;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    world.RegisterScene("First",
                        [&j](World& w) { w.CreateObject("first")->AddComponent<Probe>(j, "first"); });
    world.RegisterScene("Second",
                        [&j](World& w) { w.CreateObject("second")->AddComponent<Probe>(j, "second"); });
    // Builds the scene within the call, so "first" exists before any frame has run.
    world.LoadSceneImmediately("First");
    GameObject* manager = GameObject::Create("Manager");
    manager->AddComponent<Probe>(j, "manager");
    GameObject::DontDestroyOnLoad(manager);
    // Not marked as persistent itself; it has to survive the scene change through its parent.
    GameObject* child = GameObject::Create("ManagerChild", &manager->transform());
    world.Step(1);

    world.LoadScene("Second");
    EXPECT_EQ(world.ActiveSceneName(), "First");  // nothing changes before the frame ends
    EXPECT_NE(GameObject::Find("first"), nullptr);
    // At the end of this frame the old scene's objects go and the new scene is built, so both can
    // be checked right after the step.
    world.Step(1);
    EXPECT_EQ(world.ActiveSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_EQ(j.Count("first.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("Manager"), manager);
    EXPECT_EQ(GameObject::Find("ManagerChild"), child);
    EXPECT_FALSE(j.Contains("manager.OnDestroy"));
    EXPECT_NE(GameObject::Find("second"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndKeepsTheCurrentScene) {
    World world;
    world.RegisterScene("Title", [](World& w) { w.CreateObject("title"); });
    world.LoadSceneImmediately("Title");
    std::vector<std::pair<std::string, LogType>> messages;
    // Registered before the request, so the error is caught whether it is logged by LoadScene or
    // at the end of the frame.
    Debug::AddListener(
        [&](const std::string& m, const std::string&, LogType t) { messages.emplace_back(m, t); });
    world.LoadScene("Town");
    world.Step(1);
    EXPECT_EQ(world.ActiveSceneName(), "Title");
    EXPECT_NE(GameObject::Find("title"), nullptr);
    // Stops the test on any other count, since the lines below index the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, LogType::Error);
    EXPECT_NE(messages[0].first.find("Town"), std::string::npos);
}

}  // namespace

namespace {

TEST(FrameEndCallbacks, RunOnceAfterDestructionBeforeTheSceneChange) {
    World world;
    std::vector<std::string> order;
    world.RegisterScene("Next", [&](World&) { order.push_back("scene built"); });
    GameObject* doomed = GameObject::Create("Doomed");
    // The number is kept because the pointer must not be used once the object has been freed.
    const int doomedId = doomed->GetInstanceID();
    GameObject::Destroy(doomed);
    world.CallAtFrameEnd([&] {
        // The text pushed depends on whether the id still resolves, so the order list also records
        // that the doomed object was gone when the callback ran.
        order.push_back(world.FindByInstanceId(doomedId) ? "object still there" : "end of frame");
        // Asked for during the run of the callbacks, so it must not run in the same pass; the list
        // after the first step has two entries only.
        world.CallAtFrameEnd([&] { order.push_back("asked while running"); });
    });
    world.LoadScene("Next");
    world.Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"end of frame", "scene built"}));
    world.Step(1);
    EXPECT_EQ(order.back(), "asked while running") << "one asked for while they ran waits a frame";
    // Three entries by now; two more frames must not add a fourth.
    const size_t count = order.size();
    world.Step(2);
    EXPECT_EQ(order.size(), count) << "each runs once";
}

}  // namespace
