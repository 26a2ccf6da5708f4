/*
 * Checks how the loaded catalogue answers lookups for effect templates, card colours and sprites,
 * with most attention to what a missing entry gives. The rows come from the shared fixture, while
 * the templates are registered by the test in a static registry that outlives it, so the test
 * fixture empties that registry afterwards.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {
namespace {

using test::Fixture;

class PrefabCatalogue : public ::testing::Test {
  protected:
    void TearDown() override { PrefabData::ClearTemplates(); }
};

TEST_F(PrefabCatalogue, EffectTemplatesByCodeAndByID) {
    engine::World world;
    PrefabData::RegisterTemplate(
        "fx_poison", [](engine::Transform* parent) { return engine::GameObject::Create("Poison", parent); });
    // A second template is registered so that a lookup which took the wrong one of two entries
    // would return an object with a different name.
    PrefabData::RegisterTemplate("fx_poison_second", [](engine::Transform* parent) {
        return engine::GameObject::Create("SecondPoison", parent);
    });
    const auto& prefabs = Fixture().PrefabData;
    // The first list entry with the ID wins, and the code form looks up the code's name.
    auto poison = prefabs.GetPrefab(PrefabCode::PoisonEffect);
    ASSERT_TRUE(poison);
    EXPECT_EQ(poison(nullptr)->name(), "Poison");
    EXPECT_TRUE(prefabs.GetPrefab("PoisonEffect"));
    // No entry for the code, or an entry whose template nobody registered: no template.
    EXPECT_FALSE(prefabs.GetPrefab(PrefabCode::RecoveryEffect));
    EXPECT_FALSE(prefabs.GetPrefab("AttackUp"));
    EXPECT_EQ(prefabs.DialogObject, "Dialog");
    EXPECT_FALSE(PrefabData::GetTemplate(prefabs.DialogObject));
    // This template is never called, so it may return null; the check is that registering the name
    // makes the lookup succeed.
    PrefabData::RegisterTemplate("Dialog", [](engine::Transform*) { return nullptr; });
    EXPECT_TRUE(PrefabData::GetTemplate(prefabs.DialogObject));
}

TEST(SpriteData, CardColoursByUseCode) {
    const auto& sprites = Fixture().SpriteData;
    // The last case casts 42, a value with no colour of its own, and expects the same white as
    // None.
    const std::pair<UseCode, Color> cases[] = {
        {UseCode::None, {1, 1, 1, 1}},           {UseCode::Consumption, {0.2f, 0.6f, 1, 1}},
        {UseCode::Fade, {0.5f, 0.5f, 0.5f, 1}},  {UseCode::Extinction, {1, 0.3f, 0.3f, 1}},
        {UseCode::Decay, {0.4f, 0.3f, 0.2f, 1}}, {static_cast<UseCode>(42), {1, 1, 1, 1}},
    };
    for (const auto& [code, colour] : cases) EXPECT_EQ(sprites.GetCardColor(code), colour) << int(code);
}

// Lookups by code return a pointer, null when no entry matches; lookups by number return text,
// empty when there is none. The fixture has ten spec sprites, 0 to 9, so 10 and -1 lie just
// outside.
TEST(SpriteData, SpriteLookups) {
    const auto& sprites = Fixture().SpriteData;
    EXPECT_EQ(sprites.GetSolidColor(), "solid");
    EXPECT_EQ(sprites.GetSpecSprite(3), "spec_3");
    EXPECT_EQ(sprites.GetSpecSprite(10), "");
    EXPECT_EQ(sprites.GetSpecSprite(-1), "");
    ASSERT_NE(sprites.GetConditionBackSprite(ConditionCategory::Bad), nullptr);
    EXPECT_EQ(*sprites.GetConditionBackSprite(ConditionCategory::Bad), "back_bad");
    EXPECT_EQ(sprites.GetConditionBackSprite(ConditionCategory::Song), nullptr);
    EXPECT_EQ(*sprites.GetSkillCategorySprite(CategoryCode::AttackPhysical), "cat_physical");
    EXPECT_EQ(sprites.GetSkillCategorySprite(CategoryCode::Music), nullptr);
    EXPECT_EQ(*sprites.GetDungeonSprite(DungeonCode::Plain), "dungeon_plain");  // first of two
    EXPECT_EQ(sprites.GetDungeonInfoSprite(2), "room_quest");
    EXPECT_EQ(sprites.GetDungeonInfoSprite(4), "");
}

}  // namespace
}  // namespace game
