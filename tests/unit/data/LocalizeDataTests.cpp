/*
 * Exercises text lookup from the key down to the string on screen. The lookup tests read the
 * shared fixture or small hand-made rows, choose the language through the global hooks, and
 * compare both the returned text and the exact warnings logged. The formatter is then tested on
 * its own, followed by the label component and the rule that chooses the language number. Because
 * the hooks are global, each test that sets them also resets them before it ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"
#include "engine/core/World.h"
#include "game/data/LocalizeController.h"
#include "game/data/TextFormat.h"

namespace game {
namespace {

using test::Fixture;
using Text = LocalizeData::Text;

TEST(LocalizeData, EveryLookupWarnsAndGivesNothingForAMissingKey) {
    const auto& l = Fixture().LocalizeData;
    struct Case {
        // Kept as a callable so that the lookup runs inside the loop, after the warning capture
        // has started.
        std::function<bool()> lookupIsEmpty;
        std::string warning;
    };
    // The warning texts are compared whole, spelling included, and their wording differs between
    // lookups: some end in "in LocalizeData." and others do not.
    const Case cases[] = {
        {[&] { return !l.GetSystemLocalize("Gone", "x"); }, "System: Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetInfo("Gone"); }, "GameInfo: Gone is not exsist."},
        {[&] { return !l.GetLocalize("Gone", "a", "b", "c"); }, "SkillCode: Gone is not exsist."},
        {[&] { return !l.GetSkillPowerLocalize("Gone"); }, "SkillPower Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetSkillActionLocalize("Gone"); },
         "SkillAction Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetSkillOptionLocalize("Gone"); },
         "SkillOption Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetSkillLevelupLocalize("Gone"); },
         "SkillLevelup Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetConditionLocalize("Gone"); }, "Condition Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetDicreaseLocalize("Gone"); }, "Dicrease Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetAmountLocalize("Gone"); }, "Amount Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetAttributeLocalize("Gone"); }, "Attribute Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetIntervalLocalize("Gone", 2); }, "Interval Gone is not exsist in LocalizeData."},
        {[&] { return !l.GetUILocalize("Gone"); }, "UI Gone is not exsist in LocalizeData."},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps earlier warnings out, so the comparison below demands
        // exactly one warning.
        test::WarningCapture capture;
        EXPECT_TRUE(c.lookupIsEmpty()) << c.warning;
        EXPECT_EQ(capture.Warnings, std::vector<std::string>{c.warning});
    }
}

TEST(LocalizeData, LookupsPickTheLanguageAndFormat) {
    const auto& l = Fixture().LocalizeData;
    struct Case {
        std::function<Text()> lookup;
        std::string ja, en;
    };
    // A null argument formats as empty text. "Damage" with "5", null and "!" gives "5 damage to !"
    // in English, with nothing between "to " and the exclamation mark.
    const Case cases[] = {
        {[&] { return l.GetSystemLocalize("TakeOutNum", "3"); }, "あと3枚", "3 left"},  // first of two rows
        {[&] { return l.GetSystemLocalize("TakeOutNum", std::nullopt); }, "あと枚", " left"},
        {[&] { return l.GetLocalize("Damage", "5", std::nullopt, "!"); }, "に5ダメージ!", "5 damage to !"},
        {[&] { return l.GetLocalize("Enemy"); }, "敵", "an enemy"},
        {[&] { return l.GetSkillPowerLocalize("Physical"); }, "力", "strength"},
        {[&] { return l.GetConditionLocalize("AttackUp"); }, "攻撃+{0}", "Attack +{0}"},  // unformatted
        {[&] { return l.GetDicreaseLocalize("After"); }, "行動後に{0}", "{0} after acting"},
        {[&] { return l.GetIntervalLocalize("Turn", 3); }, "3ターン毎、", "Every 3 turns, "},
        {[&] { return l.GetUILocalize("Braces"); }, "{波}", "{wave}"},
        {[&] { return l.GetAttributeLocalize("Fire"); }, "火", "fire"},
    };
    // Spans the whole loop, so the final check covers ten lookups in two languages.
    test::WarningCapture capture;
    for (const auto& c : cases) {
        {
            // The inner block ends this scope, and with it resets the hooks, before the English
            // scope sets its own number.
            test::LanguageScope japanese(0);
            EXPECT_EQ(c.lookup(), Text(c.ja));
        }
        test::LanguageScope english(1);
        EXPECT_EQ(c.lookup(), Text(c.en));
    }
    EXPECT_TRUE(capture.Warnings.empty());
}

TEST(LocalizeData, SkillAndInfoListsCheckTheLanguageNumber) {
    LocalizeData l;
    // Language 1 reads the second text of a row, so a row with a single text is too short for it.
    l.SkillLocalizeList.push_back({"Short", {"only one"}});
    l.InfoLocalizeList.push_back({"Short", {"caption"}, {"body"}});
    // The captions have one entry and the bodies two, so at language 1 only the caption is out of
    // range.
    l.InfoLocalizeList.push_back({"Half", {"caption"}, {"body", "body 2"}});
    l.SystemLocalizeList.push_back({"Short", {"only one"}});
    test::LanguageScope english(1);
    {
        test::WarningCapture capture;
        // The key exists here, so the warning speaks of the language number and not of a missing
        // key.
        EXPECT_EQ(l.GetLocalize("Short"), std::nullopt);
        EXPECT_EQ(capture.Warnings, std::vector<std::string>{"SkillCode: Short is not localise number."});
    }
    {
        test::WarningCapture capture;
        EXPECT_EQ(l.GetInfo("Short"), std::nullopt);
        EXPECT_EQ(capture.Warnings, std::vector<std::string>{"GameInfo: Short is not localise number."});
    }
    {
        // Only one of the two arrays is long enough: no warning, the short one reads as empty.
        test::WarningCapture capture;
        const auto half = l.GetInfo("Half");
        // Stops the test before the optional is dereferenced.
        ASSERT_TRUE(half);
        EXPECT_EQ((*half)[0], "");
        EXPECT_EQ((*half)[1], "body 2");
        EXPECT_TRUE(capture.Warnings.empty());
    }
    // Lists without the check still never read past the row.
    EXPECT_EQ(l.GetSystemLocalize("Short", "x"), std::nullopt);
}

TEST(LocalizeData, InfoIsAFreshPairEachTime) {
    test::LanguageScope english(1);
    const auto& l = Fixture().LocalizeData;
    auto first = l.GetInfo("Str");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (std::array<std::string, 2>{"Str name", "Str text"}));
    (*first)[0] = "changed";
    // The change to the first result must not reach the catalogue, so a second lookup still gives
    // the stored caption.
    EXPECT_EQ((*l.GetInfo("Str"))[0], "Str name");
}

TEST(LocalizeData, SpecNames) {
    test::LanguageScope english(1);
    const auto& l = Fixture().LocalizeData;
    test::WarningCapture capture;
    // Numbers 0 to 8 give names. 9, -1 and 100 give empty text instead of reading outside the
    // range.
    const std::pair<int, std::string> cases[] = {{0, "Str name"}, {4, "Tgh name"}, {8, "Res name"},
                                                 {9, ""},         {-1, ""},        {100, ""}};
    for (const auto& [no, name] : cases) EXPECT_EQ(l.GetSpecName(no), name) << no;
    // Luk has an information row in the fixture, yet 9 is never looked up, so nothing is logged either.
    EXPECT_TRUE(capture.Warnings.empty());
}

TEST(TextFormat, PlaceholdersAndBraces) {
    struct Case {
        std::string pattern;
        std::string expected;
    };
    // Arguments are numbered from 0 and may repeat or come in any order: "{1}{0}{1}" takes B, A,
    // B. Broken or unknown placeholders stay in the text, so a bad pattern shows up without
    // failing.
    const Case cases[] = {
        {"{0} and {1}", "A and B"},
        {"{1}{0}{1}", "BAB"},
        {"{2}", ""},       // a null argument gives the empty text
        {"{{0}}", "{0}"},  // doubled braces are literal
        {"}}{{", "}{"},
        {"{3} stays", "{3} stays"},  // no such argument: kept as written
        {"{x} {0", "{x} {0"},
        {"100%", "100%"},
        {"", ""},
    };
    // Three arguments are passed, so index 2 exists but is null and vanishes, while index 3 does
    // not exist and is kept.
    for (const auto& c : cases)
        EXPECT_EQ(TextFormat::Format(c.pattern, {"A", "B", std::nullopt}), c.expected) << c.pattern;
}

TEST(TextFormat, CheckFindsTextsThatDoNotFitTheirUse) {
    struct Case {
        std::string pattern;
        // The number of arguments the text will be given; the highest usable placeholder is one
        // less, so "{1} left" does not fit a count of 1.
        int args;
        bool ok;
    };
    // A count of -1 turns two results round: "{0}" fails with 0 arguments but passes with -1, and
    // doubled braces pass with 0 but "{{" fails with -1.
    const Case cases[] = {{"{0} left", 1, true}, {"{1} left", 1, false}, {"{{x}}", 0, true},
                          {"{0}", 0, false},     {"a } b", 0, false},    {"{0", 3, false},
                          {"{2}{0}", 3, true},   {"{0}", -1, true},      {"{{", -1, false}};
    // An empty result from Check means the text fits.
    for (const auto& c : cases) EXPECT_EQ(TextFormat::Check(c.pattern, c.args).empty(), c.ok) << c.pattern;
    // The 5 stands inside doubled braces and is literal, so the highest real placeholder is 1. A
    // text without placeholders gives -1.
    EXPECT_EQ(TextFormat::HighestPlaceholder("{1} {{5}} {0}"), 1);
    EXPECT_EQ(TextFormat::HighestPlaceholder("none"), -1);
}

TEST(LocalizeController, ShowsTheSystemLanguageTextOnItsFirstFrame) {
    struct Case {
        bool japanese;
        std::vector<std::string> texts;
        std::string shown;
    };
    // In the last case the language number is 1 but only entry 0 exists, so the label keeps the
    // text it was designed with.
    const Case cases[] = {
        {true, {"はい", "Yes"}, "はい"}, {false, {"はい", "Yes"}, "Yes"}, {false, {"only"}, "designed"}};
    for (const auto& c : cases) {
        MasterDataHooks::Get().IsSystemLanguageJapanese = [j = c.japanese] { return j; };
        // Returns 0 even in the English cases; if the controller used this hook, they would show
        // the Japanese text.
        MasterDataHooks::Get().GetLocalizeNo = [] { return 0; };  // the developer override is not applied
        engine::World world;
        world.MakeCurrent();
        std::string label = "designed";
        auto* object = world.CreateObject("Label");
        auto* controller = object->AddComponent<LocalizeController>();
        // The callback captures a local by reference, so label must outlive the world's step.
        // Callback and texts are both set before stepping, because the first frame already writes
        // the label.
        controller->Text = [&label](const std::string& text) { label = text; };
        controller->Lozalize = c.texts;
        world.Step(1);
        EXPECT_EQ(label, c.shown);
        // The number follows the system language even when no text exists for it.
        EXPECT_EQ(controller->LocalizeNo(), c.japanese ? 0 : 1);
        // Reset within the loop, so the next case starts from default hooks and nothing leaks into
        // later tests.
        MasterDataHooks::Reset();
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(LocalizeNo, SystemLanguageAndDeveloperOverride) {
    struct Case {
        bool debugOn;
        int override;
        bool japanese;
        int expected;
    };
    // The override counts only with debug on and a value above zero. With debug on, 0 and -1 both
    // fall back to the system language, which gives 0 for Japanese and 1 otherwise; with debug
    // off, an override of 1 is ignored.
    const Case cases[] = {
        {false, 0, true, 0}, {false, 0, false, 1}, {true, 1, true, 1},  {true, 2, true, 2},
        {true, 0, false, 1}, {true, 0, true, 0},   {false, 1, true, 0}, {true, -1, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MasterDataHooks::ChooseLocalizeNo(c.debugOn, c.override, c.japanese), c.expected)
            << c.debugOn << " " << c.override << " " << c.japanese;
}

}  // namespace
}  // namespace game
