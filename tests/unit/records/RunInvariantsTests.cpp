/*
 * Checks that CheckRunInvariants returns nothing for a sound team and exactly one line for a
 * single defect. The fixture prepares a hero whose battle piles are ready, and the table test then
 * damages one thing at a time. Messages are matched by fragment, so their wording is pinned too.
 */
#include "game/records/RunInvariants.h"

#include <functional>

#include "RecordFixture.h"
#include "game/records/GameRules.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace game::testing {
namespace {

class RunInvariantsTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        team = RunContext::TeamRecord();
        team->Init();
        hero = team->HeroRecord.get();
        ASSERT_NE(hero, nullptr);
        ASSERT_FALSE(hero->DeckRecord().SkillList.empty());
        // The pile cases take cards from the draw pile, so it has to be filled before they run.
        hero->DeckRecord().InitBattle();
    }
    TeamRecord* team = nullptr;
    UnitRecord* hero = nullptr;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "; ";
    return out;
}

TEST_F(RunInvariantsTest, AFreshRunAndItsBattlePilesAreSound) {
    EXPECT_TRUE(CheckRunInvariants(*team).empty()) << Joined(CheckRunInvariants(*team));
    DeckRecord& deck = hero->DeckRecord();
    // Cards moving through the piles as the rules move them stay sound.
    auto card = deck.DrawCard("");
    ASSERT_NE(card, nullptr);
    deck.UseCard(card);
    deck.DrawCard("");
    deck.DestDealCards();
    // A card made in battle may join the draw pile several times at once.
    deck.AddDeck(std::make_shared<SkillRecord>(deck.SkillList[0]->GetID(), 1, 0, 0), 3, false);
    EXPECT_TRUE(CheckRunInvariants(*team).empty()) << Joined(CheckRunInvariants(*team));
}

TEST_F(RunInvariantsTest, EachBrokenRuleIsNamed) {
    struct Case {
        const char* name;
        std::function<void(TeamRecord&, UnitRecord&)> breakIt;
        std::string expected;
    };
    // The life fragments stop before the maximum, which is not fixed here. These cases rely on
    // SetLP storing values outside the valid range.
    const Case cases[] = {
        {"money", [](TeamRecord& t, UnitRecord&) { t.Money = -1; }, "money is -1"},
        {"food", [](TeamRecord& t, UnitRecord&) { t.Food = -3; }, "food is -3"},
        {"life below zero", [](TeamRecord&, UnitRecord& h) { h.SetLP(-1); }, "life is -1 of "},
        {"life above its maximum", [](TeamRecord&, UnitRecord& h) { h.SetLP(h.GetMaxLP() + 1); }, "life is "},
        {"deck above MAX_DECK",
         [](TeamRecord&, UnitRecord& h) {
             auto& list = h.DeckRecord().SkillList;
             const std::string id = list[0]->GetID();
             // The comparison lets one card too many in: the loop stops at 301, the smallest size
             // that breaks the rule.
             while (list.size() <= static_cast<size_t>(GameRules::MAX_DECK))
                 list.push_back(std::make_shared<SkillRecord>(id, 1, 0, 0));
         },
         "the deck holds 301 cards, above 300"},
        {"an owned card in two piles",
         [](TeamRecord&, UnitRecord& h) {
             auto& d = h.DeckRecord();
             d.DisCards.push_back(d.DeckCards.front());
         },
         "is in the draw pile and in the discard pile"},
        {"an owned card twice in the hand",
         [](TeamRecord&, UnitRecord& h) {
             auto& d = h.DeckRecord();
             // Drawing already puts the card in the hand, so the push makes it the second entry
             // there.
             auto card = d.DrawCard("");
             d.DealCards.push_back(card);
         },
         "is in the hand and in the hand"},
        {"an empty card", [](TeamRecord&, UnitRecord& h) { h.DeckRecord().ConCards.push_back(nullptr); },
         "an empty card in the consumed pile"},
    };
    for (const auto& c : cases) {
        TearDown();  // each case breaks a fresh run
        // SetUp also renews team and hero, which would otherwise point into the run just released.
        SetUp();
        c.breakIt(*team, *hero);
        const auto broken = CheckRunInvariants(*team);
        // A second line would mean that one defect trips another rule. Asserting also stops the
        // test before broken[0] is read from an empty list.
        ASSERT_EQ(broken.size(), 1u) << c.name << ": " << Joined(broken);
        EXPECT_NE(broken[0].find(c.expected), std::string::npos) << c.name << ": " << broken[0];
    }
}

}  // namespace
}  // namespace game::testing
