// Writing and reading a save the size of a long run (300 card records with texts, lists and numbers,
// about 120 KB), against building an ordered nlohmann document of the same tree and dumping it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/io/Json.h"
#include "engine/io/PrefsStore.h"

namespace {

// Times the engine's JSON writer, reader and preference store on one large record tree, with
// nlohmann and simdjson as yardsticks. Each record names its fields once in a Fields template, and
// the visitor passed in decides what happens to each name and member. MakeLargeRun gives every
// benchmark the same tree, so their figures can be compared. Setup stays outside the timed loops.
enum class Element : int32_t { None = -1, Fire = 0, Ice = 1, Bolt = 2, Earth = 3 };

struct Mark {
    int32_t Code = -1;
    int32_t Turn = 0;
    std::string Note;
    // Members are handed over as non-const references, so the same list can serve a visitor that
    // reads them and one that fills them. The strings become the keys of the document and the
    // order of the calls becomes the order of the keys.
    template <class V>
    void Fields(V& v) {
        v("Code", Code);
        v("Turn", Turn);
        v("Note", Note);
    }
};

// Shaped like a saved card of a run: an ID, counters, a flag, a code, a short list and a nested record.
struct Card {
    int32_t _order = 0;
    std::string ID;
    int32_t Level = 1;
    int32_t _power = 0;
    int32_t _changeLevel = 0;
    int32_t _setSkillPoint = 0;
    int32_t _changeSkillPoint = 0;
    bool _isTakeout = false;
    Element Attribute = Element::None;
    std::vector<int32_t> Options;
    Mark Tag;
    template <class V>
    void Fields(V& v) {
        v("_order", _order);
        v("ID", ID);
        v("Level", Level);
        v("_power", _power);
        v("_changeLevel", _changeLevel);
        v("_setSkillPoint", _setSkillPoint);
        v("_changeSkillPoint", _changeSkillPoint);
        v("_isTakeout", _isTakeout);
        v("Attribute", Attribute);
        v("Options", Options);
        v("Tag", Tag);
    }
};

// Cards are held by shared pointer, so one card can sit in SkillList and in a battle pile at once.
// OrderedDomBuilder follows each pointer and writes the card in full both times, which makes 600
// card objects out of 300 cards.
struct Pile {
    int32_t _orderSkill = 1;
    std::vector<std::shared_ptr<Card>> SkillList;
    std::vector<std::shared_ptr<Card>> DeckCards;
    std::vector<std::shared_ptr<Card>> DealCards;
    std::vector<std::shared_ptr<Card>> DisCards;
    std::vector<std::shared_ptr<Card>> ConCards;
    bool IsDeal = false;
    template <class V>
    void Fields(V& v) {
        v("_orderSkill", _orderSkill);
        v("SkillList", SkillList);
        v("DeckCards", DeckCards);
        v("DealCards", DealCards);
        v("DisCards", DisCards);
        v("ConCards", ConCards);
        v("IsDeal", IsDeal);
    }
};

struct Run {
    bool IsLoaded = true;
    int32_t Food = 100;
    int32_t Gold = 0;
    std::string HeroName;
    Pile Deck;
    std::vector<int32_t> Floors;
    template <class V>
    void Fields(V& v) {
        v("IsLoaded", IsLoaded);
        v("Food", Food);
        v("Gold", Gold);
        v("HeroName", HeroName);
        v("Deck", Deck);
        v("Floors", Floors);
    }
};

// A deterministic large run in the middle of a battle: 300 owned cards, each also in one battle pile.
Run MakeLargeRun() {
    Run run;
    run.HeroName = "鍛冶屋のアルマ";
    run.Food = 87;
    run.Gold = 12345;
    // Forty floors that cycle through 0, 3, 6, 2, 5, 1, 4.
    for (int i = 0; i < 40; ++i) run.Floors.push_back(i * 3 % 7);
    std::vector<std::shared_ptr<Card>>* piles[] = {&run.Deck.DeckCards, &run.Deck.DealCards,
                                                   &run.Deck.DisCards, &run.Deck.ConCards};
    for (int i = 0; i < 300; ++i) {
        auto card = std::make_shared<Card>();
        card->_order = i + 1;
        card->ID = "Skill" + std::to_string(1000 + i * 7);
        card->Level = 1 + i % 5;
        card->_power = i * 13 % 100;
        card->_changeSkillPoint = i % 7 == 0 ? -1 : 0;
        card->_isTakeout = i % 11 == 0;
        // Runs from -1 to 3, so the cards use each Element value in turn, None included.
        card->Attribute = static_cast<Element>(i % 5 - 1);
        card->Options = {i % 6, i % 9};
        // Every fourth card gets a filled mark and the others keep the defaults. Card 4 gets code
        // 4, turn 2 and "guard"; card 8 gets code 8, turn 3 and the Japanese note, so multi-byte
        // text is written too.
        if (i % 4 == 0) card->Tag = {i % 30, 1 + i % 3, i % 8 == 0 ? "会心" : "guard"};
        run.Deck.SkillList.push_back(card);
        // Each card goes to exactly one pile. When i % 4 is 3 it alternates between ConCards and
        // DisCards: i = 3 gives index 3, i = 7 gives index 2. Otherwise i % 3 picks among the
        // first three, so i = 4 lands in DealCards. The piles end up with 75, 75, 112 and 38
        // cards.
        piles[i % 4 == 3 ? 3 - (i / 4) % 2 : i % 3]->push_back(card);
    }
    // One past the highest _order given out above, which is 300.
    run.Deck._orderSkill = 301;
    return run;
}

// Builds an ordered document of a record through the same field lists, for the comparison.
class OrderedDomBuilder {
  public:
    // Keeps only a reference, so the object must outlive the builder. Build creates both in the
    // same scope.
    explicit OrderedDomBuilder(nlohmann::ordered_json& object) : _object(object) {}
    template <class T>
    void operator()(std::string_view name, const T& value) {
        // An ordered_json object appends new keys at the end, so the keys keep the order of the
        // Fields calls.
        _object[std::string(name)] = Build(value);
    }
    template <class T>
    static nlohmann::ordered_json Build(const T& value) {
        // Enums need their own branch because is_arithmetic is false for them; they are stored as
        // their number, so Ice becomes 1. A bool takes the next branch and stays true or false.
        if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (engine::json_detail::IsVector<T>::value ||
                             engine::json_detail::IsArray<T>::value) {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const auto& element : value) array.push_back(Build(element));
            return array;
        } else if constexpr (engine::json_detail::SharedRecord<T>::value) {
            // A null pointer is written as a record with default values, not as JSON null.
            return value ? Build(*value) : Build(typename engine::json_detail::SharedRecord<T>::Type{});
        } else {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            OrderedDomBuilder builder(object);
            // Fields is not const because it also serves visitors that write. Casting const away
            // is harmless here, since this builder takes each member by const reference and
            // changes nothing.
            const_cast<T&>(value).Fields(builder);
            return object;
        }
    }

  private:
    nlohmann::ordered_json& _object;
};

void BM_WriteLargeSave(benchmark::State& state) {
    const Run run = MakeLargeRun();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::ToJson(run);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Size of the last text written. The DOM benchmark reports the same counter, so the two
    // outputs can be compared in length as well as in time.
    state.counters["doc_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteLargeSave)->Unit(benchmark::kMicrosecond);

void BM_WriteLargeSaveThroughOrderedDom(benchmark::State& state) {
    const Run run = MakeLargeRun();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Building the document, dumping it and destroying the temporary tree all fall inside the
        // timing.
        std::string text = OrderedDomBuilder::Build(run).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["doc_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteLargeSaveThroughOrderedDom)->Unit(benchmark::kMicrosecond);

void BM_ReadLargeSave(benchmark::State& state) {
    const std::string text = engine::ToJson(MakeLargeRun());
    for (auto _ : state) {
        // A new record for each read, so every field starts from its default; creating and freeing
        // all its cards is part of the figure.
        Run run;
        auto error = engine::FromJson(text, run);
        if (error) state.SkipWithError(error->message.c_str());
        benchmark::DoNotOptimize(run.Deck.SkillList.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargeSave)->Unit(benchmark::kMicrosecond);

// simdjson's own parse of the same text with a parser kept between reads: the floor for reading a save.
void BM_SimdjsonParseLargeSave(benchmark::State& state) {
    const std::string text = engine::ToJson(MakeLargeRun());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        // get returns an error code, which is nonzero on failure. The element it fills points into
        // the parser's memory and is valid only until the next parse.
        if (parser.parse(text.data(), text.size()).get(root)) state.SkipWithError("simdjson refused the save");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonParseLargeSave)->Unit(benchmark::kMicrosecond);

// What an autosave costs the frame: the text, and handing it to a file store whose background writer
// commits meanwhile.
void BM_AutosaveOnTheFrame(benchmark::State& state) {
    const Run run = MakeLargeRun();
    // The process ID keeps benchmark processes running at the same time from sharing a database
    // file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("bench-prefs-" + std::to_string(getpid()) + ".db"))
            .string();
    std::string error;
    auto store = engine::PrefsStore::OpenSqlite(file, &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) store->SetString("AnvilDeep", engine::ToJson(run));
    // The store is closed before its files are deleted. SQLite can leave -wal and -shm files
    // beside the database, and remove simply returns false for one that does not exist.
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
}
BENCHMARK(BM_AutosaveOnTheFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
