// Card descriptions: sentence choice, arguments, headings and closing lines.
#include "RecordFixture.h"

namespace game::testing {
namespace {

// Swaps the text lists for short English templates, so that a whole card description can be
// spelled out as one expected string.
class SkillInfoTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        // Placeholder numbers differ between a template and its Self variant. Damage takes the
        // number, the target and the option text as {0}, {1} and {2}, while DamageSelf has no
        // target and takes the option text as {1}. ConditionSelf keeps {2} for the condition name.
        auto& loc = Db().LocalizeData;
        loc.SkillLocalizeList = {
            Text("Damage", "Hit {1} for {0}{2}."),
            Text("DamageSelf", "Hurt self for {0}{1}."),
            Text("Guard", "Guard {1} by {0}."),
            Text("GuardSelf", "Guard {0}."),
            Text("Recovery", "Heal {0}."),
            Text("RecoveryMonster", "Heal {1} by {0}."),
            Text("Condition", "Give {1} {2} {0}."),
            Text("ConditionSelf", "Gain {2} {0}."),
            Text("Deal", "Draw {0}."),
            Text("DefeatedNum", "Per fall: [{0}]"),
            Text("Boot", " x{0}"),
            Text("BootDeal", "On deal: "),
            Text("Consumption", "Used up."),
            Text("Disable", "Cannot be played."),
            Text("Enemy", "a foe"),
            Text("EnemyAll", "all foes"),
            Text("Self", "self"),
            Text("AttributeMusic", "Needs a song."),
            Text("Deck", "Add {1} {0} to {2}."),
            Text("DeckSelf", "Add {1} {0}."),
        };
        // A power text goes after the sentence of its element, behind the full stop, as in "Hit a
        // foe for 3.[Str]".
        loc.SkillPowerLocalizeList = {Text("Physical", "[Str]"), Text("Guard", "[Tgh]"), Text("None", ""),
                                      Text("Recovery", "[Mnd]"), Text("Chemical", "[Str]")};
        // The two option texts land in different places: PlusSting goes inside the sentence before
        // its stop, and Sting follows the power text.
        loc.SkillOptionLocalizeList = {Text("PlusSting", " through guard"), Text("Sting", " (sting)")};
        // Stand-in for the engine's power formula: base plus rate percent of the user's power.
        RecordHooks::Get().GetSkillPower = [](UnitRecord* user, const SkillElement& e, const SkillRecord&,
                                              bool isReal) {
            // Runs inside each GetInfo call that asks for a power, so a description that asks for
            // the real value fails whichever test made the call.
            EXPECT_FALSE(isReal) << "descriptions only preview";
            // Integer division drops the fraction: power 5 at rate 50 adds 2. Without a user only
            // the base value counts.
            return e.BaseValue + (user ? user->GetPower(e.PowerCode, false) * e.RateValue / 100 : 0);
        };
    }
    // Gives write access to the catalogue row itself, so an edit shows in cards that were built
    // before it. The id must exist, because the pointer is dereferenced unchecked.
    SkillParams& Row(const std::string& id) {
        return const_cast<SkillParams&>(*Db().SkillData.GetSkillParams(id));
    }
};

TEST_F(SkillInfoTest, NumbersDependOnTheUser) {
    UnitRecord& hero = NewHero();
    UnitRecord ogre("Ogre", 0, 9, 1);
    SkillRecord strike("Strike", 1, 0, 0);
    EXPECT_EQ(strike.GetInfo(&hero), "Hit a foe for 3.[Str]");
    EXPECT_EQ(strike.GetInfo(&ogre), "Hit a foe for 11.[Str]");
    // The card built above is described again after each row edit, which shows that GetInfo reads
    // the row anew and keeps no old text.
    Row("Strike").UseElement[0].skillOptionList = {SkillOption::Sting};
    Row("Strike").UseElement[0].boot = 3;
    EXPECT_EQ(strike.GetInfo(&hero), "Hit a foe for 3 through guard.[Str] (sting) x3");
    // Only the target changes here, and that alone switches the sentence from Damage to
    // DamageSelf.
    Row("Strike").UseElement[0].Target = TargetCode::Self;
    EXPECT_EQ(strike.GetInfo(&hero), "Hurt self for 3 through guard.[Str] (sting) x3");
}

TEST_F(SkillInfoTest, LaterZeroPowerStanceElementsWriteNoSentence) {
    UnitRecord& hero = NewHero();
    SkillRecord block("Block", 1, 0, 0);
    // One sentence but two power texts: the later stance element has zero power and writes no
    // sentence, yet its [Tgh] is still appended.
    EXPECT_EQ(block.GetInfo(&hero), "Guard 4.[Tgh][Tgh]");
    // With base and rate at 0 the first element has no more power than the later one, so only its
    // position keeps its sentence.
    auto& first = Row("Block").UseElement[0];
    first.BaseValue = 0;
    first.RateValue = 0;
    EXPECT_EQ(block.GetInfo(&hero), "Guard 0.[Tgh][Tgh]") << "the first element is always shown";
}

TEST_F(SkillInfoTest, HeadingsAndClosingLines) {
    UnitRecord& hero = NewHero();
    // The BootDeal heading stands directly before the sentence, while a closing line starts on a
    // new line.
    EXPECT_EQ(SkillRecord("Dud", 1, 0, 0).GetInfo(&hero), "On deal: Draw 1.\nCannot be played.");
    SkillRecord potion("Potion", 2, 0, 0);
    // Checks the premise first: at level 2 this card is no longer used up, so "Used up." below can
    // only come from the row.
    ASSERT_EQ(potion.GetUseCode(), UseCode::None);
    EXPECT_EQ(potion.GetInfo(&hero), "Heal 4.[Mnd]\nUsed up.") << "the stored use code is described";
    UnitRecord ogre("Ogre", 0, 9, 1);
    Row("Potion").UseElement[0].Target = TargetCode::Enemy;
    EXPECT_EQ(potion.GetInfo(&ogre), "Heal a foe by 4.[Mnd]\nUsed up.");
    // The song line depends on the category in the row; the sentence itself stays as it was.
    Row("Strike").CategoryCode = CategoryCode::Music;
    EXPECT_EQ(SkillRecord("Strike", 1, 0, 0).GetInfo(&hero), "Hit a foe for 3.[Str]\nNeeds a song.");
}

TEST_F(SkillInfoTest, ConditionAndDeckSentencesNeedTheirRows) {
    UnitRecord& hero = NewHero();
    // A reference to the catalogue's own list, so rows pushed here are found by cards built later.
    auto& skills = Db().SkillData.HeroSkillList;
    skills.push_back(Skill("Hex", CategoryCode::ConditionDown, 1,
                           {Element(SkillCode::Condition, PowerCode::None, 2, 0, TargetCode::Enemy),
                            Element(SkillCode::Condition, PowerCode::None, 1, 0, TargetCode::Self),
                            Element(SkillCode::Deck, PowerCode::None, 2, 0, TargetCode::Self)}));
    skills.back().UseElement[0].Key = "Poison";
    // A condition key without a row writes no sentence and does not stop the elements after it, so
    // the Deck sentence still appears.
    skills.back().UseElement[1].Key = "NoSuchCondition";
    skills.back().UseElement[2].Key = "Strike";
    EXPECT_EQ(SkillRecord("Hex", 1, 0, 0).GetInfo(&hero), "Give a foe Poison-en 2.Add 2 Strike-en.");
    // Traced with the mark: the first element gives its sentence and an empty power text "ja:",
    // the second only its power text "ja:", the third its sentence and a last "ja:".
    run->Cheat.IsDebug = true;
    run->Cheat.localize = 0;
    run->SystemJapanese = true;
    // Every text of language 0 carries the "ja:" mark, the empty power texts included.
    EXPECT_EQ(SkillRecord("Hex", 1, 0, 0).GetInfo(&hero),
              "ja:Give ja:a foe Poison-ja 2.ja:ja:ja:Add 2 Strike-ja.ja:");
}

TEST_F(SkillInfoTest, DefeatedNumNestsDescriptions) {
    UnitRecord& hero = NewHero();
    auto& skills = Db().SkillData.HeroSkillList;
    skills.push_back(Skill("Outer", CategoryCode::Special, 0,
                           {Element(SkillCode::DefeatedNum, PowerCode::None, 0, 0, TargetCode::Self)}));
    // Keys are set through back() straight after each push, before another row becomes the last
    // one.
    skills.back().UseElement[0].Key = "Inner";
    skills.push_back(Skill("Inner", CategoryCode::Special, 0,
                           {Element(SkillCode::DefeatedNum, PowerCode::None, 0, 0, TargetCode::Self)}));
    // Inner names Strike and Outer names Inner, so the text is built from the inside: Strike's
    // sentence fills {0} of Inner, and that result fills {0} of Outer.
    skills.back().UseElement[0].Key = "Strike";
    skills.push_back(Skill("Broken", CategoryCode::Special, 0,
                           {Element(SkillCode::DefeatedNum, PowerCode::Physical, 0, 0, TargetCode::Self)}));
    skills.back().UseElement[0].Key = "Missing";
    EXPECT_EQ(SkillRecord("Outer", 1, 0, 0).GetInfo(&hero), "Per fall: [Per fall: [Hit a foe for 3.[Str]]]");
    EXPECT_EQ(SkillRecord("Broken", 1, 0, 0).GetInfo(&hero), "[Str]") << "no sentence, the power text stays";
}

TEST_F(SkillInfoTest, NoStrayStopAfterANestedOrSilentElement) {
    UnitRecord& hero = NewHero();
    // This power text ends in its own stop, so appending it where no sentence belongs would show
    // up as a stray "[Avg]." in the result.
    Db().LocalizeData.SkillPowerLocalizeList.push_back(Text("Charge", "[Avg]."));
    auto& skills = Db().SkillData.HeroSkillList;
    // The silent and nested elements carry a power code whose text would otherwise be appended.
    skills.push_back(Skill("Purge", CategoryCode::Special, 0,
                           {Element(SkillCode::CureSkill, PowerCode::Charge, 0, 0, TargetCode::Self),
                            Element(SkillCode::Draw, PowerCode::None, 1, 0, TargetCode::Self)}));
    skills.push_back(Skill("Echo", CategoryCode::Special, 0,
                           {Element(SkillCode::DefeatedNum, PowerCode::Charge, 0, 0, TargetCode::Self)}));
    skills.back().UseElement[0].Key = "Strike";
    skills.push_back(Skill("Nothing", CategoryCode::Special, 0,
                           {Element(SkillCode::None, PowerCode::Charge, 0, 0, TargetCode::Self)}));
    // The silent first element adds neither sentence nor power text, unlike Broken above, where
    // the power text stays.
    EXPECT_EQ(SkillRecord("Purge", 1, 0, 0).GetInfo(&hero), "Draw 1.");
    EXPECT_EQ(SkillRecord("Echo", 1, 0, 0).GetInfo(&hero), "Per fall: [Hit a foe for 3.[Str]]");
    EXPECT_EQ(SkillRecord("Nothing", 1, 0, 0).GetInfo(&hero), "");
}

TEST_F(SkillInfoTest, DefeatedNumThatNamesASkillBeingDescribedEndsTheNesting) {
    UnitRecord& hero = NewHero();
    auto& skills = Db().SkillData.HeroSkillList;
    // Adds a skill whose single DefeatedNum element names another skill by key, which makes cycles
    // of any length easy to build.
    auto nesting = [&](const std::string& id, const std::string& key) {
        skills.push_back(Skill(id, CategoryCode::Special, 0,
                               {Element(SkillCode::DefeatedNum, PowerCode::None, 0, 0, TargetCode::Self)}));
        skills.back().UseElement[0].Key = key;
    };
    nesting("Loop", "Loop");
    nesting("Ping", "Pong");
    nesting("Pong", "Ping");
    // A skill that names itself gets no sentence at all, not an empty pair of brackets.
    EXPECT_EQ(SkillRecord("Loop", 1, 0, 0).GetInfo(&hero), "");
    // Ping opens Pong, and Pong names Ping, which is still being described. Pong therefore gives
    // an empty text, and Ping puts that between its brackets.
    EXPECT_EQ(SkillRecord("Ping", 1, 0, 0).GetInfo(&hero), "Per fall: []");
    EXPECT_EQ(SkillRecord("Pong", 1, 0, 0).GetInfo(&hero), "Per fall: []") << "nothing left over from before";
}

}  // namespace
}  // namespace game::testing
