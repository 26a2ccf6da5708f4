/*
 * Checks that an ObjectRef gives its target while that lives and null afterwards: once it is
 * destroyed, when its memory may be in use again, and when another world has taken over. The tests
 * take a reference, destroy the target, and step the world where the removal has to be complete.
 */
#include "engine/core/ObjectRef.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Marker : public Component {};
class Other : public Component {};

TEST(ObjectRef, ResolvesWhileTheTargetLivesAndNullAfter) {
    World world;
    GameObject* object = GameObject::Create("Picture");
    Marker* marker = object->AddComponent<Marker>();
    ObjectRef<GameObject> objectRef = object;
    ObjectRef<Marker> markerRef = marker;
    EXPECT_EQ(objectRef.Get(), object);
    EXPECT_EQ(markerRef.Get(), marker);
    EXPECT_EQ(objectRef.SavedInstanceID(), object->GetInstanceID());

    GameObject::Destroy(object);
    EXPECT_EQ(objectRef.Get(), nullptr) << "a doomed object is gone from lookups at once";
    EXPECT_EQ(markerRef.Get(), nullptr);
    world.Step(1);
    EXPECT_EQ(objectRef.Get(), nullptr);
    // The test never reset the reference; its number reads 0 because the target is gone.
    EXPECT_EQ(objectRef.SavedInstanceID(), 0);
    EXPECT_FALSE(markerRef);
}

TEST(ObjectRef, AComponentDestroyedAloneIsGoneWhileItsObjectStays) {
    World world;
    GameObject* object = GameObject::Create("Panel");
    ObjectRef<Marker> markerRef = object->AddComponent<Marker>();
    Other* other = object->AddComponent<Other>();
    world.Destroy(markerRef.Get());
    world.Step(1);
    EXPECT_EQ(markerRef.Get(), nullptr);
    EXPECT_EQ(ObjectRef<Other>(other).Get(), other);
}

TEST(ObjectRef, ANewObjectInTheFreedMemoryIsNotTheOldTarget) {
    World world;
    GameObject* old = GameObject::Create("Old");
    ObjectRef<GameObject> ref = old;
    // Kept only to compare addresses and never dereferenced.
    const void* oldAddress = old;
    GameObject::Destroy(old);
    world.Step(1);
    // The allocator usually hands the same block to the next object of the same size.
    bool reused = false;
    // Stops at the first object that lands on the old address, or after 64. The reference must be
    // null either way, and the message tells which case was tested.
    for (int i = 0; i < 64 && !reused; ++i) reused = GameObject::Create("New") == oldAddress;
    EXPECT_EQ(ref.Get(), nullptr) << (reused ? "the block was reused" : "the block was not reused");
}

TEST(ObjectRef, AnotherWorldNeverResolvesIt) {
    auto first = std::make_unique<World>();
    ObjectRef<GameObject> ref = GameObject::Create("First");
    first.reset();
    World second;  // instance numbers start over here
    GameObject* same = GameObject::Create("Second");
    // Makes sure the new object has a number from the restarted count; otherwise the null below
    // would show little about numbers that repeat between worlds.
    ASSERT_EQ(same->GetInstanceID(), 1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ObjectRef<GameObject>().Get(), nullptr);
}

}  // namespace
