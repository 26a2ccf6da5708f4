// Checks over the shipped content for authoring faults that load cleanly but break play: cards that
// cannot be paid, monsters that cannot act, reactions that never fire or eat the hero's points, and
// descriptions with holes in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/ConditionStatus.h"
#include "game/records/RecordHooks.h"
#include "game/records/SkillRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace game {
namespace {

// Walks the shipped tables and reports rows that load but would not work in play. The fixture puts
// the assets into a live GameManager, and the tests read them back through it, the same object the
// hero and the descriptions rely on. Shared helpers settle what is free, what hurts a foe and
// which skills fire without being played. EXPECT checks let one run list many bad rows, while an
// ASSERT ends its test at once. Db, Skill and FiredSkills go through the manager, so they work
// only after SetUp has created it.
constexpr int START_SP = 5;
constexpr int START_AP = 2;
// Compared with the summed material cost of a whole starting deck, whereas the two limits above
// cap the cost of a single card.
constexpr int START_MP = 20;

/// The real assets loaded into a live game manager, as the game starts with them.
class ShippedContent : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::UseMemoryBackend();
        // A fixed seed keeps anything drawn from this generator the same from run to run, so a
        // failure can be repeated.
        engine::Random::InitState(77);
        RecordHooks::Reset();
        // Descriptions only need plausible numbers; the text checks do not depend on the battle formula.
        RecordHooks::Get().GetSkillPower = [](UnitRecord* user, const SkillElement& e, const SkillRecord&,
                                              bool) {
            // A base of 3, a rate of 50 and a power of 20 give 3 + 20 * 50 / 100 = 13. Without a
            // user there is no power to read, and the base value stands alone.
            return e.BaseValue + (user ? user->GetPower(e.PowerCode, false) * e.RateValue / 100 : 0);
        };
        // CONTENT_ASSETS runs the same checks over another content folder (a mod, an old revision).
        const char* other = std::getenv("CONTENT_ASSETS");
        // An empty CONTENT_ASSETS counts as unset, so both cases fall back to the assets folder
        // beside the test sources.
        const std::string dir = other && *other ? other : std::string(TEST_SOURCE_DIR) + "/../assets";
        std::vector<std::string> problems;
        std::unique_ptr<DatabaseOperator> loaded = DatabaseOperator::LoadFrom(dir, problems);
        ASSERT_TRUE(loaded) << (problems.empty() ? "no catalogue" : problems.front());
        world = std::make_unique<engine::World>();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Ownership passes from the loader's unique_ptr to a shared_ptr handed to the manager. The
        // local pointer is empty afterwards, which is why the tests reach the tables through Db().
        manager->SetDatabase(std::shared_ptr<DatabaseOperator>(std::move(loaded)));
        manager->SystemJapanese = japanese;
        // The game record is set through a static call and so is not tied to this fixture object.
        // A new one for each test keeps the job and team chosen by one test out of the next.
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
    }

    void TearDown() override {
        // The hook installed by SetUp is global state, so it is taken out again here before other
        // tests can pick up the simplified power formula.
        RecordHooks::Reset();
        world->Clear();
        world.reset();
    }

    const DatabaseOperator& Db() const { return *manager->Database; }
    // An unknown id records a failure but does not stop the caller, which carries on with a
    // default row. That row is static, so the returned reference stays valid after the call; a
    // local one would dangle.
    const SkillParams& Skill(const std::string& id) const {
        const SkillParams* row = Db().SkillData.GetSkillParams(id);
        EXPECT_NE(row, nullptr) << "no skill " << id;
        static const SkillParams none;
        return row ? *row : none;
    }
    // A single nonzero cost of the three is enough to make a skill a paid one.
    static bool IsFree(const SkillParams& s) {
        return s.SkillPoint == 0 && s.ArrowPoint == 0 && s.MaterialPoint == 0;
    }
    /// The skills a unit's reactions, the town and quests fire: all resolve as paid uses.
    std::set<std::string> FiredSkills() const {
        // Starts from ids fired by name and adds the skills that conditions and equipment point
        // to. Being a set, it holds a skill shared by several rows once, so a bad one is reported
        // once. A new skill fired by name has to be added here by hand, or the reaction check will
        // not see it.
        std::set<std::string> ids = {"Lumberjack",     "Hunter", "Tinker", "Singer",        "Chemist",
                                     "Doctor",         "Inn",    "Cheer",  "QuestRecovery", "QuestCure",
                                     "QuestTrapDamage"};
        for (const ConditionParams* c : Db().ConditionData.GetConditionParamsList())
            if (!c->Skill().empty()) ids.insert(c->Skill());
        for (const EquipmentParams* e : Db().EquipmentData.GetAllList())
            if (!e->Skill().empty()) ids.insert(e->Skill());
        return ids;
    }

    std::unique_ptr<engine::World> world;
    // A plain pointer to the component made in SetUp; the fixture does not own it, and it must not
    // be used once TearDown has cleared the world.
    GameManager* manager = nullptr;
    // SetUp copies this into the manager, so a test that switches language later has to set the
    // manager's flag as well.
    bool japanese = false;
};

bool HurtsFoe(const SkillParams& s) {
    // Only the effects of playing the card are searched. Damage listed under DealElement or
    // ReserveElement does not count, and neither does damage whose target is outside the four
    // codes below, such as a cost in life aimed at the user.
    return std::any_of(s.UseElement.begin(), s.UseElement.end(), [](const SkillElement& e) {
        return e.SkillCode == SkillCode::Damage &&
               (e.Target == TargetCode::Enemy || e.Target == TargetCode::EnemyAll ||
                e.Target == TargetCode::EnemyRandom || e.Target == TargetCode::All);
    });
}

/// The hero jobs, Blacksmith to Savant.
std::vector<JobCode> HeroJobs() {
    // Picks jobs by their position in the enum, both ends included. The order of the enum values
    // therefore matters: a job placed outside the range from Blacksmith to Savant would be skipped
    // by the tests that loop over this list.
    std::vector<JobCode> jobs;
    for (const auto& entry : CodeNames<JobCode>())
        if (entry.Value >= JobCode::Blacksmith && entry.Value <= JobCode::Savant) jobs.push_back(entry.Value);
    return jobs;
}

TEST_F(ShippedContent, EveryJobStartsWithAPlayableDeck) {
    // Pins the size of the enum range, so a job added to or moved out of it fails here instead of
    // silently changing what the loops cover.
    ASSERT_EQ(HeroJobs().size(), 12u);
    for (JobCode code : HeroJobs()) {
        SCOPED_TRACE(ToString(code));
        const JobParams* job = Db().JobData.GetJobParams(code);
        ASSERT_NE(job, nullptr);
        ASSERT_GE(job->Skills.size(), 8u);
        ASSERT_LE(job->Skills.size(), 12u);
        // Music cards need a song; only a job whose own reaction starts one may carry them from the start.
        bool singsFirst = false;
        // A job's own reaction is the skill row whose id equals the job's name, and a job without
        // such a row keeps singsFirst false. The condition table is consulted only for Condition
        // effects, because the key of another effect need not name a condition.
        if (const SkillParams* reaction = Db().SkillData.GetSkillParams(ToString(code)))
            for (const SkillElement& e : reaction->UseElement)
                if (const ConditionParams* c =
                        e.SkillCode == SkillCode::Condition ? Db().ConditionData.GetConditionParams(e.Key) : nullptr)
                    singsFirst = singsFirst || c->Category == ConditionCategory::Song;
        int attacks = 0, guards = 0, materialPerCycle = 0, arrowsPerBattle = 0;
        for (const std::string& id : job->Skills) {
            // Ids are taken as listed, so a card that appears twice in the deck adds its cost
            // twice and counts twice as an attack or a guard.
            const SkillParams& card = Skill(id);
            EXPECT_FALSE(card.UseElement.empty()) << id << " cannot be played";
            EXPECT_LE(card.SkillPoint, START_SP) << id;
            EXPECT_LE(card.ArrowPoint, START_AP) << id;
            if (!singsFirst) {
                EXPECT_NE(card.CategoryCode, CategoryCode::Music) << id << " needs a song nobody has yet";
            }
            // An empty job list means the card is open to all jobs; otherwise this job has to be
            // named in it.
            EXPECT_TRUE(card.Job.empty() || std::count(card.Job.begin(), card.Job.end(), code))
                << id << " is a card this job is never offered again";
            materialPerCycle += card.MaterialPoint;
            arrowsPerBattle += card.ArrowPoint;
            // Adds one when the condition holds. Music cards are left out even if they do damage,
            // since they depend on a song being active.
            attacks += HurtsFoe(card) && card.CategoryCode != CategoryCode::Music;
            guards += card.CategoryCode == CategoryCode::Guard;
        }
        // One pass through the deck must not cost more material than a dungeon hands out.
        EXPECT_LE(materialPerCycle, START_MP);
        EXPECT_GE(attacks, 2) << "too few cards that hurt a foe without a song";
        // A job that opens with a song is credited two attacks for its music cards: 2 plain
        // attacks + 2 = 4 passes. Without a song, 3 plain attacks fall short.
        EXPECT_GE(attacks + (singsFirst ? 2 : 0), 4) << "too few cards that hurt a foe to win the first battle";
        EXPECT_GE(guards, 2);

        // The hero built from the job carries that deck.
        GameManager::PlayRecord()->SelectJobCode = code;
        GameManager::TeamRecord()->Init();
        UnitRecord* hero = GameManager::HeroRecord();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->JobCode(), code);
        // Compares the number of cards only, which is enough to show that none was dropped or
        // added while the deck was built.
        EXPECT_EQ(hero->DeckRecord().GetSkillList().size(), job->Skills.size());
    }
}

TEST_F(ShippedContent, EveryJobHasItsOwnFaceAndCards) {
    std::set<std::string> icons, symbols;
    for (JobCode code : HeroJobs()) {
        SCOPED_TRACE(ToString(code));
        const JobParams* job = Db().JobData.GetJobParams(code);
        ASSERT_NE(job, nullptr);
        // insert reports false in second when the name is already in the set, so the failure
        // appears at the later of two jobs sharing a picture.
        EXPECT_TRUE(icons.insert(job->Icon).second) << "icon shared: " << job->Icon;
        EXPECT_TRUE(symbols.insert(job->Symbol).second) << "symbol shared: " << job->Symbol;
        int own = 0;
        // The comparison turns the count into 0 or 1, so a row naming the job twice still counts
        // as one card. Cards open to all jobs have an empty list and add nothing here.
        for (const SkillParams& s : Db().SkillData.HeroJobSkillList)
            own += std::count(s.Job.begin(), s.Job.end(), code) > 0;
        EXPECT_GE(own, 2) << "job skills";
    }
    // Every job but the first must be in the pool that discovering a dungeon releases from.
    for (JobCode code : HeroJobs()) {
        const auto& pool = Db().JobData.JobList;
        EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const JobParams& j) { return j.Code == code; }))
            << ToString(code) << " can never be released";
    }
}

TEST_F(ShippedContent, EverySkillCodeIsUsedByACard) {
    std::set<SkillCode> used;
    for (const SkillParams* s : Db().SkillData.GetAllSkillParamList())
        for (const auto* elements : {&s->UseElement, &s->DealElement, &s->ReserveElement})
            for (const SkillElement& e : *elements) used.insert(e.SkillCode);
    for (const auto& entry : CodeNames<SkillCode>()) {
        if (entry.Value == SkillCode::None) continue;  // the empty effect, nothing to show
        EXPECT_TRUE(used.count(entry.Value)) << "no card uses " << entry.Name;
    }
}

TEST_F(ShippedContent, EveryRosterMonsterCanAct) {
    const auto& monsters = Db().MonsterData;
    std::set<std::string> codes;
    // Normal and boss rosters are flattened into one set, so a monster that appears in several
    // groups is examined once.
    for (const auto* rosters : {&monsters.HavitatList, &monsters.BossHavitatList})
        for (const MonsterHavitat& roster : *rosters)
            for (const MonsterGroup& group : roster.Groups)
                codes.insert(group.MonsterIDs.begin(), group.MonsterIDs.end());
    // With no monsters collected, the loop below would pass without having checked anything.
    ASSERT_FALSE(codes.empty());
    for (const std::string& code : codes) {
        const MonsterParams* m = monsters.GetMonsterParams(code);
        ASSERT_NE(m, nullptr) << code;
        ASSERT_FALSE(m->Skills.empty()) << code;
        bool hurts = false;
        for (const std::string& id : m->Skills) {
            // "Random" is a command, not a skill id, so looking it up would report a missing row.
            // It does not count as an attack either: a monster whose list holds nothing else fails
            // the hurts check below.
            if (id == "Random") continue;
            const SkillParams& s = Skill(id);
            // Monsters hold no points and no song: a cost or a music card would stall them forever.
            EXPECT_TRUE(IsFree(s)) << code << " uses " << id << " which costs points";
            EXPECT_NE(s.CategoryCode, CategoryCode::Music) << code << " uses " << id;
            EXPECT_FALSE(s.UseElement.empty()) << code << " uses " << id;
            hurts = hurts || HurtsFoe(s);
        }
        EXPECT_TRUE(hurts) << code << " never attacks, so the battle cannot be lost to it";
    }
    // A "Random" command draws from every monster skill.
    for (const SkillParams& s : Db().SkillData.MonsterSkillList) {
        EXPECT_TRUE(IsFree(s)) << s.ID;
        EXPECT_FALSE(s.UseElement.empty()) << s.ID;
    }
}

TEST_F(ShippedContent, ReactionsAreFreeAndLeaveTheChargeAlone) {
    for (const std::string& id : FiredSkills()) {
        const SkillParams& s = Skill(id);
        EXPECT_TRUE(IsFree(s)) << id << " would be paid from the owner's points each time it fires";
        for (const SkillElement& e : s.UseElement) {
            // Only these three effects are held to the UnCharge option. A reaction that merely
            // adds a condition, for instance, passes without it.
            const bool spendsCharge = e.SkillCode == SkillCode::Damage || e.SkillCode == SkillCode::Guard ||
                                      e.SkillCode == SkillCode::Recovery;
            if (spendsCharge) {
                EXPECT_TRUE(e.GetIsOption(SkillOption::UnCharge))
                    << id << " would swallow the owner's charge";
            }
        }
    }
}

TEST_F(ShippedContent, QuestOutcomesUseTheAmountTheQuestGives) {
    // A quest heals or hurts by a share of maximum life and hands that amount in as the skill's power;
    // an element reading anything else would ignore the quest's number.
    struct Case {
        const char* id;
        SkillCode code;
    };
    for (const Case& c :
         {Case{"QuestRecovery", SkillCode::Recovery}, Case{"QuestTrapDamage", SkillCode::Damage}}) {
        const SkillParams& s = Skill(c.id);
        const auto it = std::find_if(s.UseElement.begin(), s.UseElement.end(),
                                     [&](const SkillElement& e) { return e.SkillCode == c.code; });
        ASSERT_NE(it, s.UseElement.end()) << c.id;
        // The power code is compared by its printed name, so the odd capitals have to match the
        // enum's name exactly. With rate 100 and base 0, the formula set in SetUp returns the
        // amount unchanged: 12 gives 0 + 12 * 100 / 100 = 12.
        EXPECT_EQ(ToString(it->PowerCode), "SKillPower") << c.id;
        EXPECT_EQ(it->RateValue, 100) << c.id;
        EXPECT_EQ(it->BaseValue, 0) << c.id;
    }
}

TEST_F(ShippedContent, QuestsReachEveryOutcomeAndEveryQuestBattle) {
    // A result code no quest leads to is a rule the player never meets; a quest battle no outcome
    // starts is a fight that never happens.
    std::set<ResultCode> reached;
    std::set<std::string> battles;
    // Success and failure are both followed for each choice, so a result reachable only by failing
    // still counts as reached.
    for (const QuestParams& q : Db().QuestData.QuestList)
        for (const auto& choice : q.selects)
            for (const ResultQuest* o : {&choice.successed, &choice.failed}) {
                reached.insert(o->ReusltCode);
                // A battle outcome with an empty code names no particular fight and so cannot
                // vouch for an entry of the quest battle list.
                if (o->ReusltCode == ResultCode::Battle && !o->Code.empty()) battles.insert(o->Code);
            }
    // Unlike the skill code check, this one exempts no value: a result code added to the enum
    // fails until a quest leads to it.
    for (const auto& entry : CodeNames<ResultCode>()) EXPECT_TRUE(reached.count(entry.Value)) << entry.Name;
    for (const auto& battle : Db().QuestData.QuestBattleList) EXPECT_TRUE(battles.count(battle.ID)) << battle.ID;
}

TEST_F(ShippedContent, TriggersNameEventsThatAreRaised) {
    // Battle never raises these, so a reaction keyed to them is dead content.
    const std::set<SkillActionCode> silent = {SkillActionCode::None,         SkillActionCode::TurnStart,
                                              SkillActionCode::TurnEnd,      SkillActionCode::Revival,
                                              SkillActionCode::LifeOverHalf, SkillActionCode::LifeHalf};
    // Rows without a skill are passed over, since their trigger code has nothing to fire.
    for (const ConditionParams* c : Db().ConditionData.GetConditionParamsList())
        if (!c->Skill().empty()) {
            EXPECT_FALSE(silent.count(c->BootCode())) << "condition " << c->ID;
        }
    for (const EquipmentParams* e : Db().EquipmentData.GetAllList())
        if (!e->Skill().empty()) {
            EXPECT_FALSE(silent.count(e->ActionCode())) << "equipment " << e->ID;
        }
}

TEST_F(ShippedContent, RewardsOfferEveryJobAChoice) {
    for (const JobParams& job : Db().JobData.JobList) {
        int offered = 0;
        std::set<CategoryCode> kinds;
        for (const SkillParams* s : Db().SkillData.GetHeroSkillParams()) {
            // Cards open to everyone count towards each job's pool, together with those that name
            // the job. Cards above level 1 are left out of both totals.
            const bool forJob = s->Job.empty() || std::count(s->Job.begin(), s->Job.end(), job.Code) > 0;
            if (forJob && s->Level <= 1) {
                ++offered;
                kinds.insert(s->CategoryCode);
            }
        }
        // Rewards draw three distinct cards; a pool barely larger would repeat itself run after run.
        EXPECT_GE(offered, 24) << ToString(job.Code);
        // Number and variety are judged apart: 30 cards spread over 7 categories pass the first
        // check and fail this one.
        EXPECT_GE(kinds.size(), 8u) << ToString(job.Code);
    }
}

/// Every sprite id drawn by the art sources ("sprite <id>" lines of assets/art/**/*.art).
std::set<std::string> DrawnSprites() {
    std::set<std::string> ids;
    const std::filesystem::path root = std::filesystem::path(TEST_SOURCE_DIR) / ".." / "assets" / "art";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".art") continue;
        std::ifstream in(entry.path());
        std::string word, id;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            // Reads the first two words and ignores the rest, so a line "sprite axe 16" yields
            // "axe". The extraction is tested first because a blank or one-word line leaves id
            // holding the value from an earlier line.
            if (words >> word >> id && word == "sprite") ids.insert(id);
        }
    }
    return ids;
}

TEST_F(ShippedContent, EveryNamedSpriteIsDrawn) {
    const std::set<std::string> drawn = DrawnSprites();
    // If no art was found, one failure here replaces a separate failure for each sprite name
    // below.
    ASSERT_FALSE(drawn.empty());
    std::vector<std::pair<std::string, std::string>> named;  // (where, sprite)
    // An empty name means the row shows no picture and is left out. The place of use is stored
    // beside the name so that the failure can say which row to correct.
    auto name = [&](const std::string& where, const std::string& sprite) {
        if (!sprite.empty()) named.emplace_back(where, sprite);
    };
    for (const SkillParams* s : Db().SkillData.GetAllSkillParamList()) name("skill " + s->ID, s->Icon);
    for (const ConditionParams* c : Db().ConditionData.GetConditionParamsList())
        name("condition " + c->ID, c->Icon);
    for (const EquipmentParams* e : Db().EquipmentData.GetAllList()) name("equipment " + e->ID, e->Icon);
    for (const MonsterParams* m : Db().MonsterData.GetMonsterParamList())
        name("monster " + m->UnitCode, m->MonsterSprite);
    for (const JobParams& j : Db().JobData.JobList) {
        name("job icon", j.Icon);
        name("job symbol", j.Symbol);
    }
    for (const DungeonParams& d : Db().DungeonData.DungeonList) name("dungeon icon", d.Icon);
    for (const QuestParams* q : Db().QuestData.GetQuestParamList()) name("quest " + q->code, q->Sprite());
    for (const NpcParams& n : Db().NpcData.NpcList) name("npc", n.Sprite());
    const SpriteData& sprites = Db().SpriteData;
    name("solid colour", sprites.SolidColor);
    for (const auto& s : sprites.SpecSpriteList) name("spec", s.Sprite);
    for (const auto& s : sprites.DungeonSpriteList) name("dungeon picture", s.Sprite);
    for (const auto& s : sprites.ConditionBackSpriteList) name("condition back", s.Sprite);
    for (const auto& s : sprites.SkillCategorySpriteList) name("category", s.Sprite);
    for (const auto& s : sprites.DungeonInfoSpriteList) name("room icon", s);
    for (const auto& [where, sprite] : named)
        EXPECT_TRUE(drawn.count(sprite)) << where << " shows \"" << sprite << "\", which is not drawn";
}

/// A description is broken when a template was missing, a placeholder was left, or pieces ran together.
std::string Fault(const std::string& text, bool japanese) {
    // Returns the first fault found, or an empty string for a good text. Empty text has to be
    // caught first, since it would pass the checks that follow.
    if (text.empty()) return "empty";
    if (text.find('{') != std::string::npos || text.find('}') != std::string::npos) return "placeholder left";
    // Applied to English only, as is the glued-sentence check below, because Japanese text does
    // not separate its words by spaces.
    if (!japanese && text.find("  ") != std::string::npos) return "double space";
    if (text.find("\n\n") != std::string::npos) return "blank line";
    if (text.find("..") != std::string::npos || text.find("。。") != std::string::npos) return "double stop";
    if (text.rfind(". ", 0) == 0 || text.rfind("。", 0) == 0) return "starts with a stop";
    // Starts at 1 because each step looks back one byte. The scan works on bytes, not characters,
    // so the casts are needed: a byte of a Japanese character may be negative as a char, which
    // isupper and islower do not accept. The English rule also trips on a capital inside a word,
    // so "MossSlug" in a description would be reported.
    for (size_t i = 1; i < text.size(); ++i) {
        const char before = text[i - 1], c = text[i];
        // "...foe.Gain" or "(brawn)Gain": two sentences glued together.
        if (!japanese && std::isupper(static_cast<unsigned char>(c)) &&
            (before == '.' || before == ')' || std::islower(static_cast<unsigned char>(before))))
            return "sentences run together";
        // A closing power phrase is followed by the stop, another phrase or nothing.
        if (japanese && before == ')' && c != '(' && text.compare(i, 3, "。") != 0)
            return "sentence not closed";
    }
    return "";
}

TEST_F(ShippedContent, DescriptionsReadCleanlyInBothLanguages) {
    for (bool ja : {true, false}) {
        japanese = ja;
        // Both the flag and the manager have to change, since SetUp copied the flag only once.
        // Init then sets up the team again under the new language before the hero is fetched.
        manager->SystemJapanese = ja;
        GameManager::TeamRecord()->Init();
        UnitRecord* hero = GameManager::HeroRecord();
        ASSERT_NE(hero, nullptr);
        for (const SkillParams* s : Db().SkillData.GetAllSkillParamList()) {
            const std::string text = SkillRecord(s->ID, 1, 3, 0).GetInfo(hero);
            const std::string fault = Fault(text, ja);
            EXPECT_EQ(fault, "") << s->ID << (ja ? " (ja): " : " (en): ") << text;
        }
        for (const ConditionParams* c : Db().ConditionData.GetConditionParamsList()) {
            if (c->Icon.empty()) continue;  // never shown, so never described
            const std::string text = ConditionStatus(c->ID, 3).GetInfo(hero);
            const std::string fault = Fault(text, ja);
            EXPECT_EQ(fault, "") << c->ID << (ja ? " (ja): " : " (en): ") << text;
        }
        for (const EquipmentParams* e : Db().EquipmentData.GetAllList()) {
            // Equipment is described from its row and the text table alone, so unlike skills and
            // conditions it needs no hero.
            const std::string text = e->GetInfo(1, Db().LocalizeData);
            const std::string fault = Fault(text, ja);
            EXPECT_EQ(fault, "") << e->ID << (ja ? " (ja): " : " (en): ") << text;
        }
    }
}

}  // namespace
}  // namespace game
