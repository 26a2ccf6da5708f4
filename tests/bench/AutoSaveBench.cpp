// The automatic save of a large run (a hero with 300 cards, 3 items, 5 equipment and 10 conditions,
// four difficulties played): serializing the real save records and handing the text to the store,
// against building an ordered nlohmann document of the same records and dumping it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "game/core/GameManager.h"
#include "game/records/TeamRecord.h"

namespace {

using namespace game;

// Builds an ordered document from the same field lists the save writer walks.
class DomBuilder {
  public:
    explicit DomBuilder(nlohmann::ordered_json& node) : _node(node) {}

    template <class T>
    void operator()(std::string_view name, T& value) {
        _node[std::string(name)] = Make(value);
    }

    template <class T>
    static nlohmann::ordered_json Make(T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_pointer_v<T>) {
            return value ? value->GetInstanceID() : 0;
        } else if constexpr (engine::json_detail::EngineObjectRef<T>) {
            return value.SavedInstanceID();
        } else if constexpr (engine::json_detail::IsVector<T>::value ||
                             engine::json_detail::IsArray<T>::value) {
            auto array = nlohmann::ordered_json::array();
            for (auto& element : value) array.push_back(Make(element));
            return array;
        } else if constexpr (engine::json_detail::SharedRecord<T>::value) {
            if (value) return Make(*value);
            typename engine::json_detail::SharedRecord<T>::Type initial{};
            return Make(initial);
        } else {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            DomBuilder builder(object);
            value.Fields(builder);
            return object;
        }
    }

  private:
    nlohmann::ordered_json& _node;
};

// One world with a manager holding a large save; each benchmark builds its own outside the timing.
struct LargeRun {
    LargeRun() {
        auto* object = engine::GameObject::Create("GameManager");
        manager = object->AddComponent<GameManager>();
        auto record = std::make_shared<GameRecord>();
        GameManager::SetGameRecord(record);
        for (int difficulty = 0; difficulty < 4; ++difficulty) {
            record->SelectDifficulty = difficulty;
            PlayRecord& play = record->GetPlayRecord();
            play.AddFame(100 * difficulty);
            TeamRecord& team = *play.TeamRecord;
            team.HeroRecord = std::make_shared<UnitRecord>(JobCode::Blacksmith, 0);
            team.DungeonRecord = std::make_shared<DungeonRecord>(DungeonCode::Plain, 3);
            team.DungeonRecord->Monsters.push_back(std::make_shared<UnitRecord>("Slime", 0, 3, 1));
            if (difficulty != 0) continue;
            UnitRecord& hero = *team.HeroRecord;
            auto& deck = hero.DeckRecord();
            const char* ids[] = {"Strike", "Block", "FireBolt", "Bandage", "Hammer", "Arrow"};
            for (int i = 0; i < 300; ++i) {
                auto card = std::make_shared<SkillRecord>(ids[i % 6], 1 + i % 3, i % 4, 0);
                deck.AddSkillList(DeckRecord::DeckType::Normal, card, 1, false);
            }
            deck.InitBattle();
            for (int i = 0; i < 5; ++i) deck.DrawCard("");
            for (int i = 0; i < 3; ++i)
                hero.ItemList.push_back(std::make_shared<SkillRecord>("Herb", 1, 0, 0));
            const char* gear[] = {"Sack", "Stone", "Drag", "Gloves", "Belt"};
            for (const char* code : gear)
                hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>(code, 1));
            for (int i = 0; i < 10; ++i)
                hero.ConditionRecord().SetCondition("Condition" + std::to_string(i), i + 1);
        }
        record->SelectDifficulty = 0;
    }
    engine::World world;
    GameManager* manager = nullptr;
};


void BM_SerializeSave(benchmark::State& state) {
    LargeRun run;  // each benchmark its own, so no manager outlives it into the next one
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::ToJson(*GameManager::GameRecord());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    (void)run;
}
BENCHMARK(BM_SerializeSave)->Unit(benchmark::kMicrosecond);

void BM_OrderedDomBaseline(benchmark::State& state) {
    LargeRun run;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = DomBuilder::Make(*GameManager::GameRecord()).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OrderedDomBaseline)->Unit(benchmark::kMicrosecond);

// One frame that asked for an autosave: the mark, then the write at the frame's end.
void BM_AutoSaveToMemoryStore(benchmark::State& state) {
    LargeRun run;  // each benchmark its own, so no manager outlives it into the next one
    engine::Prefs::UseMemoryBackend();
    for (auto _ : state) {
        run.manager->AutoSave();
        run.manager->Save().WriteIfDirty();
    }
}
BENCHMARK(BM_AutoSaveToMemoryStore)->Unit(benchmark::kMicrosecond);

// A busy frame: a hundred refreshes each asking for an autosave still write once.
void BM_HundredAutoSavesInOneFrame(benchmark::State& state) {
    LargeRun run;  // each benchmark its own, so no manager outlives it into the next one
    engine::Prefs::UseMemoryBackend();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) run.manager->AutoSave();
        run.manager->Save().WriteIfDirty();
    }
}
BENCHMARK(BM_HundredAutoSavesInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_AutoSaveToSqliteStore(benchmark::State& state) {
    LargeRun run;  // each benchmark its own, so no manager outlives it into the next one
    const auto path =
        std::filesystem::temp_directory_path() / ("autosave_bench_" + std::to_string(getpid()) + ".db");
    std::string error;
    if (!engine::Prefs::OpenSqlite(path.string(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The durable write runs on the store's writer; the frame only pays for the hand-over.
    for (auto _ : state) {
        run.manager->AutoSave();
        run.manager->Save().WriteIfDirty();
    }
    engine::Prefs::Close();
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}
BENCHMARK(BM_AutoSaveToSqliteStore)->Unit(benchmark::kMicrosecond);

}  // namespace
