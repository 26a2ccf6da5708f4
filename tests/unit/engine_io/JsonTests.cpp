/*
 * Pins down the JSON text that ToJson writes and what FromJson, FromJsonRecovering and
 * JsonDocument accept, refuse and report. The sample records name their members in a templated
 * Fields method, and that one list serves both writing and reading. The reading calls return
 * something that tests true on failure and carries a message, so ASSERT_FALSE around them means
 * the text was accepted. Several tests write the result again and compare texts, which covers the
 * listed fields at once without an equality operator on the records.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"

using namespace engine;

namespace {

// Written as its underlying number, so None appears as -1 and Frost as 3. The int32_t base also
// sets the range the reader accepts, which is why 2147483648, one past its maximum, is refused for
// Mark.
enum class Rune : int32_t { None = -1, Ember = 0, Frost = 3 };

// The initial values are neither zero nor empty, so a test can tell a member that kept its initial
// value from one that was cleared.
struct Gem {
    int32_t Cut = 2;
    std::string Name = "rough";
    // The order of these calls is the order of members in the written text, and each string is the
    // member's name there. Members are passed as non-const lvalues, so a reader can assign through
    // the same list that a writer reads from.
    template <class V>
    void Fields(V& v) {
        v("Cut", Cut);
        v("Name", Name);
    }
};

// Carries no data. It gives Card a pointer to a component type beside its GameObject pointer, so
// both kinds of engine reference are covered.
class CardView : public Component {};

// Mixes the shapes of value a record can hold: plain values, an enum, a growing list, a fixed
// array, a nested record, an optional record and engine pointers. A member absent from the text
// keeps the initial value given here, so changing one of these changes INITIAL_CARD and the
// reading tests with it.
struct Card {
    std::string Code;
    int32_t _level = 1;
    bool IsTakeout = false;
    Rune Mark = Rune::Ember;
    float Rate = 0.25f;
    std::vector<int32_t> Costs;
    std::array<int32_t, 3> Slots{1, 1, 1};
    Gem Setting;
    std::shared_ptr<Gem> Bonus;
    GameObject* Holder = nullptr;
    CardView* View = nullptr;
    int32_t cache = 99;  // not listed: must never appear in a document

    template <class V>
    void Fields(V& v) {
        v("Code", Code);
        v("_level", _level);
        v("IsTakeout", IsTakeout);
        v("Mark", Mark);
        v("Rate", Rate);
        v("Costs", Costs);
        v("Slots", Slots);
        v("Setting", Setting);
        v("Bonus", Bonus);
        v("Holder", Holder);
        v("View", View);
    }
};

// The usual top-level record of the reading tests, so paths in messages, such as Pile[1].Costs[1],
// start with its member names. Pile and Spares hold the same record by pointer and by value. Flags
// needs its own coverage because the elements of std::vector<bool> are proxies and cannot be bound
// to a bool reference.
struct Deck {
    std::vector<std::shared_ptr<Card>> Pile;
    std::vector<Card> Spares;
    int64_t Seed = 0;
    uint8_t Tier = 0;
    double Weight = 0.0;
    std::vector<std::string> Notes;
    std::vector<bool> Flags;
    template <class V>
    void Fields(V& v) {
        v("Pile", Pile);
        v("Spares", Spares);
        v("Seed", Seed);
        v("Tier", Tier);
        v("Weight", Weight);
        v("Notes", Notes);
        v("Flags", Flags);
    }
};

// A record that can hold an absent record of its own type.
struct Chain {
    int32_t Step = 1;
    // Null by default, which is the hard case for the writer: an absent record is written with its
    // initial values, and those contain another absent Next.
    std::shared_ptr<Chain> Next;
    template <class V>
    void Fields(V& v) {
        v("Step", Step);
        v("Next", Next);
    }
};

// The written form of an untouched Card. Bonus is a null pointer yet appears as a full Gem with
// initial values, while absent engine pointers appear as 0. The members must stay in the order of
// Card::Fields.
const char* INITIAL_CARD =
    R"({"Code":"","_level":1,"IsTakeout":false,"Mark":0,"Rate":0.25,"Costs":[],"Slots":[1,1,1],)"
    R"("Setting":{"Cut":2,"Name":"rough"},"Bonus":{"Cut":2,"Name":"rough"},"Holder":0,"View":0})";

TEST(JsonWriterTest, WritesFieldsInOrderWithAbsentValuesAsInitialOnes) {
    EXPECT_EQ(ToJson(Card{}), INITIAL_CARD);

    Card card;
    card.Code = "Cleave";
    card._level = -4;
    card.IsTakeout = true;
    card.Mark = Rune::None;
    card.Rate = 1.5f;
    card.Costs = {3, 0};
    card.Slots = {7, 8, 9};
    card.Setting.Name = "cut";
    card.Bonus = std::make_shared<Gem>(Gem{5, "star"});
    EXPECT_EQ(ToJson(card),
              R"({"Code":"Cleave","_level":-4,"IsTakeout":true,"Mark":-1,"Rate":1.5,"Costs":[3,0],)"
              R"("Slots":[7,8,9],"Setting":{"Cut":2,"Name":"cut"},"Bonus":{"Cut":5,"Name":"star"},)"
              R"("Holder":0,"View":0})");
}

TEST(JsonWriterTest, EngineObjectsAreWrittenAsInstanceNumbersAndReadBackAsNothing) {
    World world;
    GameObject* holder = GameObject::Create("Holder");
    CardView* view = GameObject::Create("View")->AddComponent<CardView>();
    // The ids must differ for the searches below to mean anything; otherwise a writer that put the
    // holder's id in both members would pass.
    ASSERT_NE(holder->GetInstanceID(), view->GetInstanceID());

    Card card;
    card.Holder = holder;
    card.View = view;
    const std::string text = ToJson(card);
    // The comma marks the end of the number, so an id of 12 cannot match the front of 123. View is
    // the last member, so its search ends with the closing brace instead.
    EXPECT_NE(text.find("\"Holder\":" + std::to_string(holder->GetInstanceID()) + ","), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"View\":" + std::to_string(view->GetInstanceID()) + "}"), std::string::npos)
        << text;

    Card back;
    back.Holder = holder;  // reading must clear a stale reference, not keep it
    ASSERT_FALSE(FromJson(text, back));
    EXPECT_EQ(back.Holder, nullptr);
    EXPECT_EQ(back.View, nullptr);
}

TEST(JsonWriterTest, RecordHoldingItsOwnTypeStopsExpandingAbsentRecords) {
    // An absent record is expanded once and then cut short: the outer Next is written as an
    // initial Chain with Step 1, and the absent Next inside that one becomes an empty object.
    EXPECT_EQ(ToJson(Chain{}), R"({"Step":1,"Next":{"Step":1,"Next":{}}})");
    Chain chain;
    chain.Next = std::make_shared<Chain>();
    chain.Next->Step = 2;
    chain.Next->Next = std::make_shared<Chain>();
    chain.Next->Next->Step = 3;
    Chain back;
    // These records exist, so the cut above must not apply to them: the third level has to carry
    // its Step of 3 through the text and back.
    ASSERT_FALSE(FromJson(ToJson(chain), back));
    ASSERT_TRUE(back.Next && back.Next->Next);
    EXPECT_EQ(back.Next->Next->Step, 3);
}

TEST(JsonWriterTest, EscapesTextAndKeepsUtf8) {
    struct Case {
        std::string text;
        std::string json;
    };
    // Control characters with a short escape use it, others become a four-digit escape, and a
    // slash stays as it is. The zero byte is added with an explicit length because a plain literal
    // would end there. Replacement of broken bytes goes byte by byte: the cut-off sequence E3 81
    // gives two U+FFFD and the encoded surrogate ED A0 80 gives three.
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001f\u0000")"},
        {"鍛冶屋の一撃", "\"鍛冶屋の一撃\""},
        {"€ and 𝄞", "\"€ and 𝄞\""},
        {"/", "\"/\""},
        // Broken bytes must not make the save unreadable: each becomes U+FFFD.
        {"a\xff"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"\xE3\x81", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate half
    };
    for (const Case& c : cases) {
        std::string out;
        JsonWriter(out).AppendString(c.text);
        EXPECT_EQ(out, c.json) << "input: " << c.text;
        std::string back;
        EXPECT_FALSE(FromJson(out, back)) << out;
        // Where bytes were replaced, the text reads back with U+FFFD in their place and cannot
        // equal the input, so only the other cases are compared.
        if (c.json.find("\xEF\xBF\xBD") == std::string::npos) {
            EXPECT_EQ(back, c.text);
        }
    }
}

TEST(JsonWriterTest, NumbersUseShortestExactForms) {
    struct Case {
        float value;
        const char* json;
    };
    // JSON has no form for NaN or infinity, so both are written as 0 and the text stays readable.
    // Negative zero keeps its sign.
    const Case cases[] = {{0.1f, "0.1"},
                          {-3.5f, "-3.5"},
                          {2.0f, "2"},
                          {1e-7f, "1e-07"},
                          {0.0f, "0"},
                          {-0.0f, "-0"},
                          {3e38f, "3e+38"},
                          {std::numeric_limits<float>::quiet_NaN(), "0"},
                          {std::numeric_limits<float>::infinity(), "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ToJson(c.value), c.json);
        // Starts at a value none of the cases use, so a read that reports success without storing
        // anything is caught.
        float back = 42.0f;
        ASSERT_FALSE(FromJson(ToJson(c.value), back)) << c.json;
        if (std::isfinite(c.value)) {
            EXPECT_EQ(back, c.value) << c.json;
        }
    }
    // Values like these can need up to nine significant digits. The comparison is exact, without a
    // tolerance, because the text must identify the very same float.
    for (float f :
         {1.0f / 3.0f, 123456.789f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max()}) {
        float back = 0;
        ASSERT_FALSE(FromJson(ToJson(f), back));
        EXPECT_EQ(back, f) << ToJson(f);
    }
    // Chosen around the places where the number of digits changes, such as 9 to 10 and 99 to 100,
    // with and without a sign.
    for (int32_t n : {0, 1, 9, 10, 42, 99, 100, 101, 999, -1, -9, -10, -100})
        EXPECT_EQ(ToJson(n), std::to_string(n));
    // uint8_t is a character type in C++, so it has to be written as the number 7 and not as a
    // single raw byte.
    EXPECT_EQ(ToJson(uint8_t{7}), "7");
    EXPECT_EQ(ToJson(uint8_t{255}), "255");
    EXPECT_EQ(ToJson(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(ToJson(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(ToJson(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    // A double needs its own shortest form. Sending floats through this path would not do either,
    // since 0.1f widened to double prints as 0.10000000149011612.
    EXPECT_EQ(ToJson(0.1), "0.1");
}

// Gathers awkward values in one deck: a shared and a null record, integers at the ends of their
// ranges, a fraction with no exact decimal form, and texts with escapes and Japanese. The damage
// test also uses its written form as the text to break.
Deck SampleDeck() {
    Deck deck;
    auto shared = std::make_shared<Card>();
    shared->Code = "二段突き";
    shared->_level = 12;
    shared->Costs = {1, 2, 3};
    shared->Bonus = std::make_shared<Gem>(Gem{9, "紅玉"});
    deck.Pile = {shared, nullptr, shared};
    Card spare;
    spare.Code = "quote \" back \\ line\n";
    spare.Rate = -0.1f;
    spare.Mark = Rune::Frost;
    deck.Spares = {spare, Card{}};
    deck.Seed = std::numeric_limits<int64_t>::min();
    deck.Tier = 255;
    deck.Weight = 1.0 / 3.0;
    deck.Notes = {"", "メモ"};
    deck.Flags = {true, false, true};
    return deck;
}

TEST(JsonRoundTripTest, TreeComesBackEqualIncludingJapaneseTexts) {
    const Deck deck = SampleDeck();
    const std::string text = ToJson(deck);
    Deck back;
    auto error = FromJson(text, back);
    ASSERT_FALSE(error) << error->message;
    // The texts are compared because the decks themselves differ: the null in Pile[1] comes back
    // as a real Card with initial values, and both are written alike.
    EXPECT_EQ(ToJson(back), text);
    ASSERT_EQ(back.Pile.size(), 3u);
    EXPECT_EQ(back.Pile[0]->Code, "二段突き");
    EXPECT_EQ(back.Pile[0]->Bonus->Name, "紅玉");
    ASSERT_NE(back.Pile[1], nullptr) << "an absent record reads back as one with initial values";
    EXPECT_EQ(back.Pile[1]->_level, 1);
    EXPECT_EQ(back.Spares[0].Code, "quote \" back \\ line\n");
    EXPECT_EQ(back.Spares[0].Mark, Rune::Frost);
    EXPECT_EQ(back.Seed, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(back.Tier, 255);
    EXPECT_EQ(back.Weight, 1.0 / 3.0);
    EXPECT_EQ(back.Notes, (std::vector<std::string>{"", "メモ"}));
    EXPECT_EQ(back.Flags, (std::vector<bool>{true, false, true}));
}

TEST(JsonRoundTripTest, SharedRecordsComeBackAsIndependentCopies) {
    Deck deck = SampleDeck();
    // Both entries are one object before writing. The text has no notion of identity, so the card
    // is written out twice and read as two, and changing one afterwards leaves the other at level
    // 12.
    ASSERT_EQ(deck.Pile[0], deck.Pile[2]);
    Deck back;
    ASSERT_FALSE(FromJson(ToJson(deck), back));
    ASSERT_NE(back.Pile[0], back.Pile[2]);
    back.Pile[0]->_level = 1;
    EXPECT_EQ(back.Pile[2]->_level, 12);
}

TEST(JsonReaderTest, MissingMembersKeepInitialValuesAndUnknownOnesAreIgnored) {
    Card card;
    // The unknown member nests lists and an object, so ignoring it means stepping over the whole
    // value to reach Costs and Slots behind it.
    auto error = FromJson(R"({"_level":5,"Extra":{"deep":[1,2,{"x":null}]},"Costs":[4],"Slots":[6]})", card);
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(card._level, 5);
    EXPECT_EQ(card.Costs, std::vector<int32_t>{4});
    EXPECT_EQ(card.Slots, (std::array<int32_t, 3>{6, 1, 1}));  // a shorter array fills the front
    EXPECT_EQ(card.Code, "");
    EXPECT_EQ(card.Rate, 0.25f);
    EXPECT_EQ(card.Setting.Name, "rough");
    EXPECT_EQ(card.Bonus, nullptr);  // not in the text, so still the initial value

    Card fromEmpty;
    ASSERT_FALSE(FromJson("{}", fromEmpty));
    EXPECT_EQ(ToJson(fromEmpty), INITIAL_CARD);

    // An integral number written with a fraction part is still that integer.
    Card whole;
    ASSERT_FALSE(FromJson(R"({"_level":7.0,"Rate":2})", whole));
    EXPECT_EQ(whole._level, 7);
    EXPECT_EQ(whole.Rate, 2.0f);
}

TEST(JsonReaderTest, BadTextIsReportedWithWhatAndWhere) {
    struct Case {
        std::string text;
        std::string expected;  // part of the message
    };
    // Faults in the text itself are reported by byte offset: in {"Seed":} the closing brace at
    // offset 8 stands where a value should. Faults in a value are reported by path, with list
    // positions counted from zero. The long run of brackets must be refused and not exhaust the
    // stack. 1e300 fits a double but not the float it is meant for.
    const Case cases[] = {
        {"", "offset"},
        {"{", "offset 1"},
        {R"({"Seed":})", "offset 8"},
        {"{} trailing", "offset"},
        {R"({"Pile":[{"Code":"a\xff"}]})", "offset"},
        {std::string(100000, '['), "offset"},
        {"[]", "top level: expected an object, found an array"},
        {R"({"Seed":"3"})", "Seed: expected an integer, found a string"},
        {R"({"Seed":1.5})", "Seed: expected an integer, found a fractional number"},
        {R"({"Tier":256})", "Tier: integer 256 out of range"},
        {R"({"Tier":-1})", "Tier: integer -1 out of range"},
        {R"({"Seed":18446744073709551615})", "Seed: integer 18446744073709551615 out of range"},
        {R"({"Weight":"x"})", "Weight: expected a number, found a string"},
        {R"({"Notes":["a",3]})", "Notes[1]: expected a string, found an integer"},
        {R"({"Notes":{}})", "Notes: expected an array, found an object"},
        {R"({"Flags":[1]})", "Flags[0]: expected true or false, found an integer"},
        {R"({"Pile":[{},{"Costs":[1,null]}]})", "Pile[1].Costs[1]: expected an integer, found null"},
        {R"({"Pile":[{"Setting":{"Cut":true}}]})", "Pile[0].Setting.Cut: expected an integer"},
        {R"({"Pile":[{"Bonus":[]}]})", "Pile[0].Bonus: expected an object, found an array"},
        {R"({"Spares":[{"Slots":[1,2,3,4]}]})", "Spares[0].Slots: expected at most 3 elements, found 4"},
        {R"({"Spares":[{"Mark":2147483648}]})", "Spares[0].Mark: integer 2147483648 out of range"},
        {R"({"Spares":[{"Rate":1e300}]})", "Spares[0].Rate: number out of range"},
        {R"({"Spares":[{"View":"v"}]})", "Spares[0].View: expected an instance number, found a string"},
    };
    for (const Case& c : cases) {
        Deck deck;
        auto error = FromJson(c.text, deck);
        // The text is cut to 80 characters because one of the cases is 100000 brackets long. This
        // must be an ASSERT, since the next check dereferences error.
        ASSERT_TRUE(error) << "accepted: " << c.text.substr(0, 80);
        EXPECT_NE(error->message.find(c.expected), std::string::npos)
            << "text: " << c.text.substr(0, 80) << "\nmessage: " << error->message;
    }
}

TEST(JsonReaderTest, RecoveringKeepsWhatReadsAndNamesWhatDoesNot) {
    struct Case {
        std::string text;
        std::vector<std::string> problems;  // each a part of one note, in order
        std::string readBack;               // the recovered deck written again
    };
    const std::string initialDeck = ToJson(Deck{});
    // Makes the expected text by strictly reading a well-formed document that holds only what
    // should survive, so the cases need not spell out every initial value.
    auto with = [](const std::string& members) {
        Deck deck;
        EXPECT_FALSE(FromJson(members, deck)) << members;
        return ToJson(deck);
    };
    // What happens to a bad value depends on where it sits. A bad member keeps its initial value,
    // a bad element of a growing list is dropped and the rest move up, and a bad element of a
    // fixed array keeps its place: Slots [1,"x",3] reads as 1,1,3. Positions in the notes are
    // those in the text, so Notes[1] names the 3 even though "b" ends up at index 1.
    const Case cases[] = {
        {R"({"Seed":null,"Tier":7})", {"Seed: expected an integer, found null"}, with(R"({"Tier":7})")},
        {R"({"Notes":["a",3,"b"]})", {"Notes[1]: expected a string"}, with(R"({"Notes":["a","b"]})")},
        {R"({"Pile":[{"_level":4,"Code":5,"Costs":[1,null,3]}]})",
         {"Pile[0].Code: expected a string", "Pile[0].Costs[1]: expected an integer, found null"},
         with(R"({"Pile":[{"_level":4,"Costs":[1,3]}]})")},
        {R"({"Pile":[7,{"_level":2}]})", {"Pile[0]: expected an object"}, with(R"({"Pile":[{"_level":2}]})")},
        {R"({"Spares":[{"Slots":[1,"x",3],"Setting":null}]})",
         {"Spares[0].Slots[1]: expected an integer", "Spares[0].Setting: expected an object, found null"},
         with(R"({"Spares":[{"Slots":[1,1,3]}]})")},
        {R"({"Tier":256,"Weight":2.5})", {"Tier: integer 256 out of range"}, with(R"({"Weight":2.5})")},
        {R"({"Seed":3})", {}, with(R"({"Seed":3})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Deck deck;
        std::vector<std::string> problems;
        // Single bad values go into problems and do not make the call fail; an error is returned
        // only when the text as a whole cannot be used.
        auto error = FromJsonRecovering(c.text, deck, problems);
        ASSERT_FALSE(error) << error->message;
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(problems.size(), c.problems.size());
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
        EXPECT_EQ(ToJson(deck), c.readBack);
    }
    // Text that is not JSON, or not a record at the top, cannot be recovered from.
    for (const char* text : {"{not json", "[1,2]", "null"}) {
        Deck deck;
        std::vector<std::string> problems;
        EXPECT_TRUE(FromJsonRecovering(text, deck, problems)) << text;
        // A refused text must leave the deck as it was, here with its initial values.
        EXPECT_EQ(ToJson(deck), initialDeck);
    }
}

TEST(JsonReaderTest, DeeplyNestedRecordsAreRefusedNotOverflowed) {
    std::string text;
    // The braces are balanced and the innermost object is empty, so the text is well formed and
    // only a limit on nesting can refuse it. Without one, a reader that calls itself for each
    // level could run out of stack.
    for (int i = 0; i < 30000; ++i) text += R"({"Next":)";
    text += "{}";
    text += std::string(30000, '}');
    Chain chain;
    auto error = FromJson(text, chain);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("nested more than"), std::string::npos) << error->message.substr(0, 200);

    // Nesting a real save never reaches is still read.
    std::string modest;
    for (int i = 0; i < 50; ++i) modest += R"({"Step":)" + std::to_string(i) + R"(,"Next":)";
    modest += "{}" + std::string(50, '}');
    Chain shallow;
    ASSERT_FALSE(FromJson(modest, shallow));
    const Chain* at = &shallow;
    // The first record has Step 0, so following Next 49 times reaches the one with Step 49. One
    // more would reach the empty innermost object, whose Step is the initial 1.
    for (int i = 0; i < 49; ++i) at = at->Next.get();
    EXPECT_EQ(at->Step, 49);
}

TEST(JsonReaderTest, DamagedSavesAreReadOrRefusedButNeverCrash) {
    const std::string original = ToJson(SampleDeck());
    // The seed is fixed and the raw generator output is used with a modulo, not a library
    // distribution, whose results may differ between standard libraries. A failing text therefore
    // comes up again on the next run.
    std::mt19937 random(20261223);
    // Mostly characters that carry meaning in JSON, so that one replaced byte can change the
    // structure, plus a byte that never occurs in UTF-8 and a zero byte.
    const char replacements[] = {'"', '\\', '{', '}', '[', ']', ',',    ':', '0',
                                 '9', '-',  'e', '.', 't', 'n', '\xff', '\0'};
    int refused = 0;
    for (int i = 0; i < 500; ++i) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = replacements[random() % sizeof replacements];
                    break;
                case 1:
                    // erase stops at the end of the text, so a count that reaches past it is
                    // allowed.
                    text.erase(at, 1 + random() % 8);
                    break;
                default:
                    text.resize(at);
                    break;
            }
            // A cut at position 0 leaves nothing, and the next edit would then take a modulo by
            // zero.
            if (text.empty()) break;
        }
        Deck deck;
        if (auto error = FromJson(text, deck)) {
            EXPECT_FALSE(error->message.empty());
            ++refused;
            continue;
        }
        // Whatever was accepted must write out and read back the same.
        Deck again;
        ASSERT_FALSE(FromJson(ToJson(deck), again)) << text;
        EXPECT_EQ(ToJson(again), ToJson(deck));
    }
    // Guards the test itself: if the edits stopped doing harm, or the reader let nearly everything
    // through, the loop above could still pass.
    EXPECT_GT(refused, 300) << "most damage must be noticed";
}

// Texts the previous parser read one way must read the same way now, and those it refused stay
// refused with its wording.
TEST(JsonReaderTest, EdgesOfTheTextFormatReadAsBefore) {
    struct Case {
        std::string text;
        int64_t seed;
        std::vector<std::string> notes;
    };
    // In the longer case, 4.0e0 counts as the integer 4, and the escaped pair d83d, de00 combines
    // into U+1F600, stored as the four bytes F0 9F 98 80. The expected text with a zero byte is
    // given its length of 3, or it would end after the "a".
    const Case cases[] = {
        {R"({"Seed":1,"Seed":2})", 2, {}},  // a repeated name: its last value
        {R"({"Seed":"wrong","Notes":["n"],"Seed":6})", 6, {"n"}},  // a replaced value is never read
        {R"({"Notes":["a"],"Unknown":1,"Seed":7,"Notes":["b","c"]})", 7, {"b", "c"}},
        {"\xEF\xBB\xBF{\"Seed\":3}", 3, {}},  // a byte-order mark in front
        {R"({"Seed":-9223372036854775808})", std::numeric_limits<int64_t>::min(), {}},
        {R"({"Seed":4.0e0,"Notes":["a\u0000b","\ud83d\ude00",""]})", 4,
         {std::string("a\0b", 3), "\xF0\x9F\x98\x80", ""}},
        {" \n\t{ \"Seed\" : 5 , \"Unknown\" : {\"Deep\": [[[]]]} }\r\n", 5, {}},
    };
    for (const Case& c : cases) {
        Deck deck;
        auto error = FromJson(c.text, deck);
        ASSERT_FALSE(error) << c.text << ": " << error->message;
        EXPECT_EQ(deck.Seed, c.seed) << c.text;
        EXPECT_EQ(deck.Notes, c.notes) << c.text;
    }
    // Beyond 64 bits a number is a fraction to both parsers, so an integer field refuses it.
    Deck huge;
    // This is 2 to the 64th, one more than the largest uint64_t. The number just below it is still
    // an integer and gets the "out of range" message instead.
    auto error = FromJson(R"({"Seed":18446744073709551616})", huge);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("Seed: expected an integer, found a fractional number"), std::string::npos)
        << error->message;
    Deck fraction;
    ASSERT_FALSE(FromJson(R"({"Weight":18446744073709551616})", fraction));
    // A power of two is exact in a double, so the comparison needs no tolerance.
    EXPECT_EQ(fraction.Weight, 18446744073709551616.0);
    // In order: half of a surrogate pair on its own, a leading zero, a number too large for a
    // double, a raw line break inside a string, and a comma with no element after it.
    for (const char* refused : {R"({"Notes":["\ud800"]})", R"({"Seed":01})", R"({"Seed":1e400})",
                                R"({"Notes":["a)" "\n" R"(b"]})", "[1,]"}) {
        Deck deck;
        EXPECT_TRUE(FromJson(refused, deck)) << "accepted: " << refused;
    }
}

TEST(JsonReaderTest, ARepeatedRecordIsReadOnlyFromItsLastCopy) {
    Card card;
    // The last copy leaves out Cut on purpose: if the copies were merged, the 9 from the first
    // would show up in place of the initial 2.
    auto error = FromJson(R"({"Setting":{"Cut":9,"Name":"first"},"_level":3,"Setting":{"Name":"last"}})", card);
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(card.Setting.Name, "last");
    EXPECT_EQ(card.Setting.Cut, 2) << "the first copy leaves nothing behind";
    EXPECT_EQ(card._level, 3);
    // A fault only in a replaced copy is no fault; one in the last copy still is.
    ASSERT_FALSE(FromJson(R"({"Setting":{"Cut":"x"},"Setting":{"Cut":4}})", card));
    EXPECT_EQ(card.Setting.Cut, 4);
    Card again;
    auto refused = FromJson(R"({"Setting":{"Cut":4},"Setting":{"Cut":"x"}})", again);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->message.find("Setting.Cut: expected an integer"), std::string::npos) << refused->message;
}

TEST(JsonReaderTest, LongListsAndManyMembersReadCompletely) {
    std::string text = R"({"Flags":[)";
    // An element is false exactly when its index divides by three; index 0 is handled apart only
    // because no comma goes before it. The spot checks below rely on this: 3 is false, and 4999
    // leaves a remainder of 1 and is true.
    for (int i = 0; i < 5000; ++i) text += i ? (i % 3 ? ",true" : ",false") : "false";
    text += R"(],"Notes":[)";
    for (int i = 0; i < 2000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    text += "]";
    for (int i = 0; i < 300; ++i) text += ",\"Extra" + std::to_string(i) + "\":[" + std::to_string(i) + "]";
    text += R"(,"Seed":77})";
    Deck deck;
    auto error = FromJson(text, deck);
    ASSERT_FALSE(error) << error->message;
    ASSERT_EQ(deck.Flags.size(), 5000u);
    for (int i : {0, 1, 3, 4999}) EXPECT_EQ(deck.Flags[i], i % 3 != 0) << i;
    ASSERT_EQ(deck.Notes.size(), 2000u);
    EXPECT_EQ(deck.Notes[1999], "1999");
    EXPECT_EQ(deck.Seed, 77) << "found after three hundred unknown members";
}

// Nothing at all, even a view with no pointer behind it, is refused with a message; the parser
// is never handed the missing buffer.
TEST(JsonDocumentTest, AnEmptyTextIsRefusedCleanly) {
    // Three different kinds of nothing: no pointer, a valid pointer with length zero, and blanks
    // without a value.
    for (std::string_view text : {std::string_view(), std::string_view("", 0), std::string_view("   ")}) {
        JsonDocument doc;
        EXPECT_TRUE(doc.Parse(text).has_value()) << "'" << text << "'";
    }
}

// The reader first tries the member right after the last one it took; a name of the same length, a
// longer or shorter one sharing its front, or the object's end there must send it on to a real search.
TEST(JsonReaderTest, MembersThatOnlyLookLikeTheNextFieldAreNotTakenForIt) {
    struct Case {
        const char* text;
        int64_t seed;
        int32_t tier;
    };
    // Deck::Fields asks for Pile, Spares, Seed and then Tier, so after Seed the next member in the
    // text is tried as Tier first. The decoys hold 9, which would show up in Tier if one were
    // taken by mistake; where no real Tier follows, it stays at its initial 0.
    const Case cases[] = {
        {R"({"Seed":1,"Tier":2})", 1, 2},
        {R"({"Seed":1,"Tiers":9,"Tier":2})", 1, 2},  // longer name sharing the front
        {R"({"Seed":1,"Tie":9,"Tier":2})", 1, 2},    // shorter one
        {R"({"Seed":1,"Tiex":9,"Tier":2})", 1, 2},   // same length, last byte differs
        {R"({"Tier":2,"Seed":1})", 1, 2},            // written in another order
        {R"({"Seed":1})", 1, 0},                     // the object ends where the next was looked for
        {R"({"Seed":1,"Tier\u0000":9})", 1, 0},      // a terminator inside a name is not its end
        {R"({"Pile":[],"Seed":3,"Tier":4,"Seed":5})", 5, 4},  // a repeated name: its last value
    };
    for (const Case& c : cases) {
        Deck deck;
        auto error = FromJson(c.text, deck);
        ASSERT_FALSE(error) << c.text << ": " << error->message;
        EXPECT_EQ(deck.Seed, c.seed) << c.text;
        EXPECT_EQ(deck.Tier, c.tier) << c.text;
    }
}

TEST(JsonDocumentTest, NodesWalkListsAndFindMembers) {
    JsonDocument doc;
    ASSERT_FALSE(doc.Parse(R"({"a":[10,-2,3.5,"x",null,true,[1,2],{"k":1}],"b":{"c":"d"}})"));
    const JsonNode root = doc.Root();
    ASSERT_EQ(root.kind(), JsonNode::Kind::Object);
    const auto a = root.Find("a");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Size(), 8u);
    const JsonNode::Kind kinds[] = {JsonNode::Kind::Integer, JsonNode::Kind::Integer, JsonNode::Kind::Float,
                                    JsonNode::Kind::String,  JsonNode::Kind::Null,    JsonNode::Kind::Bool,
                                    JsonNode::Kind::Array,   JsonNode::Kind::Object};
    JsonNode walked = a->First();
    // Next must not be called on the last element. The comma operator raises i first, so once i
    // reaches the size, walked simply keeps its value and the loop ends.
    for (std::size_t i = 0; i < a->Size(); ++i, walked = i < a->Size() ? walked.Next() : walked) {
        EXPECT_EQ(walked.kind(), kinds[i]) << i;
        EXPECT_EQ(a->At(i).kind(), kinds[i]) << i;
    }
    // GetNumber also serves integer nodes, so a caller that wants a number need not check which of
    // the two kinds it has.
    EXPECT_EQ(a->At(0).GetNumber(), 10);
    EXPECT_EQ(a->At(1).GetInteger(), -2);
    EXPECT_EQ(a->At(2).GetNumber(), 3.5);
    EXPECT_EQ(a->At(3).GetString(), "x");
    EXPECT_TRUE(a->At(5).GetBool());
    EXPECT_EQ(a->At(6).Size(), 2u);
    EXPECT_TRUE(a->At(7).Find("k"));
    EXPECT_FALSE(a->At(7).Find("a")) << "a member of the outer object is not one of the inner";
    EXPECT_FALSE(a->Find("a")) << "a list has no members";
    EXPECT_EQ(root.Find("b")->Find("c")->GetString(), "d");
    EXPECT_FALSE(root.Find("c"));
    EXPECT_EQ(root.Size(), 2u) << "an object counts its members";

    // Two documents alive at once keep their own values.
    JsonDocument other;
    ASSERT_FALSE(other.Parse(R"({"a":"other"})"));
    EXPECT_EQ(root.Find("b")->Find("c")->GetString(), "d");
    EXPECT_EQ(other.Root().Find("a")->GetString(), "other");

    // A failed parse leaves a null document, not the previous one.
    EXPECT_TRUE(doc.Parse("{"));
    // The root is asked for again because the earlier root node belongs to the content that the
    // failed parse discarded.
    EXPECT_EQ(doc.Root().kind(), JsonNode::Kind::Null);
}

TEST(JsonReaderTest, FailedListKeepsItsPreviousContent) {
    Deck deck;
    deck.Notes = {"kept"};
    // The fault comes after "a" has already been read, so a list may replace the old one only once
    // all its elements have been read. The recovering read differs: it keeps the good elements.
    ASSERT_TRUE(FromJson(R"({"Notes":["a",1]})", deck));
    EXPECT_EQ(deck.Notes, std::vector<std::string>{"kept"});
}

}  // namespace
