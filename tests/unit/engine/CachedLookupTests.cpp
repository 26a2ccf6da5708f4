// The answers the frame passes take from caches (the hierarchy flag, role slots, the root list, the
// local matrix) must match what walking the objects would say after every kind of change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// What the flag means, worked out the slow way.
bool WalkActive(const GameObject& o) {
    // The walk begins at the object itself, so its own flag counts as well as those of its
    // ancestors, and one inactive link is enough for false.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// Reports the RectTransform role and does nothing else, so what the tests see comes from Role()
// alone.
class Boxy : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::RectTransform; }
};
// Keeps the Role() of the base class; adding one must leave the parent's children revision alone.
class Plain : public Component {};
class Painter : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::Graphic; }
};

// The comparison with WalkActive shows that the cached flag agrees with the parent chain, and the
// separate expectations pin the value itself after the changes that matter most. All four objects
// are compared at each check, so one that a change should have left alone is tested too.
TEST(ActiveInHierarchyCache, FollowsEveryChangeAboveAndOfItsOwnFlag) {
    World world;
    GameObject* root = world.CreateObject("root");
    GameObject* mid = world.CreateObject("mid", &root->transform());
    GameObject* leaf = world.CreateObject("leaf", &mid->transform());
    GameObject* other = world.CreateObject("other");
    const std::vector<GameObject*> all = {root, mid, leaf, other};
    auto check = [&](const char* step) {
        for (GameObject* o : all) EXPECT_EQ(o->activeInHierarchy(), WalkActive(*o)) << step << ": " << o->name();
    };
    check("built");
    root->SetActive(false);
    check("root off");
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Switched off while the root is already off, so no flag in the hierarchy changes here. When
    // the root comes back on, its update has to stop at mid and must not turn the leaf active.
    mid->SetActive(false);
    root->SetActive(true);
    check("root back on under an inactive middle");
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->transform().SetParent(&other->transform());
    check("leaf moved under an active root");
    EXPECT_TRUE(leaf->activeInHierarchy());
    // This makes the leaf inactive through its parent, so becoming a root on the next line has to
    // turn its flag back to true.
    other->SetActive(false);
    leaf->transform().SetParent(nullptr);
    check("leaf made a root");
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->transform().SetParent(&mid->transform());
    check("leaf back under the inactive middle");
    // The list used by check does not hold this object, so its flag is tested directly: first the
    // value it gets at creation, then the change that reaches it when mid is switched on.
    GameObject* late = world.CreateObject("late", &mid->transform());
    EXPECT_FALSE(late->activeInHierarchy()) << "created under an inactive parent";
    mid->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
    check("middle on again");
}

// A slot answers for a role without searching the components. The test fills one slot twice,
// empties it one component at a time, and compares it with GetComponent on the way.
TEST(RoleSlots, HoldTheFirstLiveComponentOfEachRole) {
    World world;
    GameObject* o = world.CreateObject("o");
    EXPECT_FALSE(o->HasRole(ComponentRole::RectTransform));
    EXPECT_EQ(o->Slot<Boxy>(ComponentRole::RectTransform), nullptr);
    auto* first = o->AddComponent<Boxy>();
    // A second component of the same role must not push the first out of the slot, but it has to
    // be found again once the first is gone.
    auto* second = o->AddComponent<Boxy>();
    o->AddComponent<Painter>();
    EXPECT_EQ(o->Slot<Boxy>(ComponentRole::RectTransform), first);
    EXPECT_TRUE(o->HasRole(ComponentRole::Graphic));
    EXPECT_FALSE(o->HasRole(ComponentRole::Canvas));

    GameObject::Destroy(first);
    // Destroy only dooms the component; the step carries the world to the end of the frame, where
    // the slot passes to the next holder of the role.
    world.Step(1);
    EXPECT_EQ(o->Slot<Boxy>(ComponentRole::RectTransform), second) << "the next one takes the slot";
    EXPECT_EQ(o->Slot<Boxy>(ComponentRole::RectTransform), o->GetComponent<Boxy>());
    GameObject::Destroy(second);
    GameObject::Destroy(o->GetComponent<Painter>());
    world.Step(1);
    EXPECT_EQ(o->Slot<Boxy>(ComponentRole::RectTransform), nullptr);
    EXPECT_FALSE(o->HasRole(ComponentRole::RectTransform));
    EXPECT_FALSE(o->HasRole(ComponentRole::Graphic));
}

// The list is read after each change, so an answer kept from the read before would show up as a
// wrong list. The comparisons are of whole vectors and so fix the order as well as the members.
TEST(RootList, IsRebuiltAfterCreationReparentingAndDestruction) {
    World world;
    GameObject* a = world.CreateObject("a");
    EXPECT_EQ(world.Roots(), std::vector<GameObject*>{a});
    GameObject* b = world.CreateObject("b");
    GameObject* c = world.CreateObject("c", &a->transform());
    EXPECT_EQ(world.Roots(), (std::vector<GameObject*>{a, b}));
    // An object that becomes a root joins behind the existing ones, giving a, b, c.
    c->transform().SetParent(nullptr);
    EXPECT_EQ(world.Roots(), (std::vector<GameObject*>{a, b, c}));
    // Taking b out leaves the other roots in their order, giving a, c.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(world.Roots(), (std::vector<GameObject*>{a, c}));
    GameObject::Destroy(c);
    EXPECT_EQ(world.Roots(), std::vector<GameObject*>{a}) << "gone from the list at once";
    world.Step(1);
    EXPECT_EQ(world.Roots(), std::vector<GameObject*>{a});
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(LocalMatrix, IsBuiltAgainWhenAnyPartChanges) {
    World world;
    Transform& t = world.CreateObject("o")->transform();
    // Compares each element exactly, with no tolerance, so the matrix from the transform must have
    // the very numbers that TRS gives.
    auto same = [](const Matrix4& x, const Matrix4& y) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (x.m[c][r] != y.m[c][r]) return false;
        return true;
    };
    EXPECT_TRUE(same(t.localMatrix(), Matrix4::Identity()));
    // The first four rows each change one part against the state before: position, the Y angle,
    // the X scale, then the X angle. A cache that overlooks one part would return the matrix of
    // the previous row. The last row puts everything back, which must give the identity again and
    // not the last built matrix.
    const struct {
        Vector3 position, euler, scale;
    } steps[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {2, 1, 1}},
        {{1, 2, 3}, {10, 90, 0}, {2, 1, 1}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    };
    for (const auto& step : steps) {
        // All three parts are assigned in each round, also those that keep their value, before the
        // matrix is read once.
        t.localPosition = step.position;
        t.localEulerAngles = step.euler;
        t.localScale = step.scale;
        EXPECT_TRUE(same(t.localMatrix(), Matrix4::TRS(step.position, step.euler, step.scale)));
    }
}

}  // namespace

// A parent's children revision moves for every change a layout group must see in its children, and
// only for those, so comparing it is as good as looking at the children.
TEST(ChildrenRevision, MovesForEachChangeOfTheChildrenAndNotOtherwise) {
    // One change and whether it must move the parent's revision; the text names the row when it
    // fails.
    struct Step {
        const char* what;
        bool moves;
        std::function<void(World&, GameObject* parent, GameObject* a, GameObject* b)> change;
    };
    // The rows run in order on the same objects and build on each other, so they can't be
    // shuffled. Switching off "again" changes nothing only because the row before did it already,
    // the rectangle must be added before it can be removed, and the child has to move away before
    // it can move back.
    const Step steps[] = {
        {"a child added", true,
         [](World& w, GameObject* p, GameObject*, GameObject*) { w.CreateObject("c", &p->transform()); }},
        {"a child re-ordered", true,
         [](World&, GameObject*, GameObject*, GameObject* b) { b->transform().SetSiblingIndex(0); }},
        {"a child switched off", true,
         [](World&, GameObject*, GameObject* a, GameObject*) { a->SetActive(false); }},
        {"a child switched off again", false,
         [](World&, GameObject*, GameObject* a, GameObject*) { a->SetActive(false); }},
        {"a child switched on", true,
         [](World&, GameObject*, GameObject* a, GameObject*) { a->SetActive(true); }},
        {"a child given a rectangle", true,
         [](World&, GameObject*, GameObject* a, GameObject*) { a->AddComponent<Boxy>(); }},
        {"a child given a plain component", false,
         [](World&, GameObject*, GameObject* a, GameObject*) { a->AddComponent<Plain>(); }},
        {"a child's rectangle removed", true,
         [](World& w, GameObject*, GameObject* a, GameObject*) {
             // The component goes at the end of the frame, so the step belongs to the change: the
             // removal then falls between the two readings of the revision.
             GameObject::Destroy(a->GetComponent<Boxy>());
             w.Step(1);
         }},
        {"a grandchild added", false,
         [](World& w, GameObject*, GameObject* a, GameObject*) { w.CreateObject("g", &a->transform()); }},
        {"a child moved away", true,
         [](World&, GameObject*, GameObject* a, GameObject*) { a->transform().SetParent(nullptr); }},
        {"a former child moved back", true,
         [](World&, GameObject* p, GameObject* a, GameObject*) {
             a->transform().SetParent(&p->transform());
         }},
        {"a child destroyed", true,
         [](World&, GameObject*, GameObject*, GameObject* b) { GameObject::Destroy(b); }},
        {"the parent itself switched off", false,
         [](World&, GameObject* p, GameObject*, GameObject*) { p->SetActive(false); }},
    };
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* a = world.CreateObject("a", &parent->transform());
    GameObject* b = world.CreateObject("b", &parent->transform());
    for (const Step& step : steps) {
        // Read afresh for each row, so a row answers only for its own change. The test asks
        // whether the number differs, not by how much, as one change may move it more than once.
        const uint32_t before = parent->transform().childrenRevision();
        step.change(world, parent, a, b);
        EXPECT_EQ(parent->transform().childrenRevision() != before, step.moves) << step.what;
    }
}
