/*
 * Builds one flat list of pairs, each a list name and a key the content has to hold. Some pairs
 * are derived from NamedContent and JobReaction and so follow their sources; the others are
 * literal keys grouped by the screen that shows them. The same list name can come up in several
 * separate groups, as UIText and InfoText do, so a reader has to select by List and cannot expect
 * one unbroken block per list. Pairs stay in the order they are added and duplicates are not
 * removed.
 */
#include "game/data/RequiredContent.h"

#include <string_view>

#include "game/data/JobReaction.h"
#include "game/data/NamedContent.h"

namespace game {

// The reference points to a static vector, so callers may keep it, and pointers to its keys, for
// as long as the program runs normally.
const std::vector<RequiredContent::Key>& RequiredContent::Keys() {
    // The lambda runs once, on the first call, and its result is const from then on. The language
    // guards this initialisation, so two threads making the first call together still build a
    // single list.
    static const std::vector<Key> keys = [] {
        std::vector<Key> out;
        // Takes an explicit initializer_list because a braced list of literals cannot be deduced
        // for the auto&& parameter of addNamed. The call for Job with Blacksmith appends the
        // single pair Job, Blacksmith.
        auto add = [&out](const char* list, std::initializer_list<const char*> ids) {
            for (const char* id : ids) out.push_back({list, id});
        };
        // Rows the code reaches by name come from the lists kept beside the code that names them.
        auto addNamed = [&out](const char* list, auto&& ids) {
            // The conversion to std::string has to be spelled out, since a string_view does not
            // convert implicitly. It also gives the key its own copy of the characters,
            // independent of the source list.
            for (std::string_view id : ids) out.push_back({list, std::string(id)});
        };
        // The first argument is plain text that the compiler cannot check: it has to match one of
        // the list names in the header's description of Keys letter for letter.
        addNamed("Skill", NamedContent::Skills);
        // Adds one key per reaction without looking at what is already there. Two reactions with
        // the same skill, or one that NamedContent::Skills also holds, give the same pair twice.
        for (const JobReaction& reaction : JobReaction::All()) out.push_back({"Skill", std::string(reaction.Skill)});
        addNamed("Condition", NamedContent::Conditions);
        addNamed("Unit", NamedContent::Units);
        // These are the IDs that entries of the effect catalogue are found by, not the names under
        // which templates are registered.
        addNamed("Effect", NamedContent::EffectEntries);
        add("Job", {"Blacksmith"});
        addNamed("Dungeon", NamedContent::Dungeons);
        // The keys are repeated here by hand, so renaming one in the code that asks for it means
        // renaming it here too. NO, for example, is the key that the condition-up sentences in
        // SkillSentence pass to GetSystemLocalize.
        add("SystemText", {"TakeOutNum",
                           "ClearDungeon",
                           "NoClearDungeon",
                           "SkillList",
                           "SkillLevelupList",
                           "SkillChange",
                           "SkillDelete",
                           "NouseSkillList",
                           "UsedSkillList",
                           "ConSkillList",
                           "OrderAcquisition",
                           "OrderCategory",
                           "OrderCost",
                           "TakeOut",
                           "TakeOutCancel",
                           "AdsError",
                           "Foodup",
                           "Retire",
                           "FoodNothing",
                           "Failed",
                           "Clear",
                           "NO",
                           "RunOverLost",
                           "RunOverFood",
                           "QuestGold",
                           "QuestRate",
                           "NpcCost",
                           "Food0",
                           "Food1",
                           "Food2",
                           "Food3",
                           "TownNotOpen",
                           "NewJob",
                           "ReviewRequest"});
        // Labels of the quest, NPC and food panels.
        add("UIText", {"QuestLeave", "NpcAccept", "NpcLeave", "FoodEmpty", "FoodAd", "FoodSkip", "FoodEat"});
        // Labels of the town and its review request.
        add("UIText", {"TownTitle", "TownInn", "TownCheer", "TownShop", "TownMap", "TownCleared", "TownGo",
                       "ReviewYes", "ReviewNo"});
        // The reward panel's screen labels.
        add("UIText", {"RewardTitle", "RewardLevelup", "RewardSpecial", "RewardSpecialInfo", "RewardUnlock",
                       "RewardLeave", "RewardOpen", "RewardMoney", "RewardTake", "RewardMaterial",
                       "RewardMaterialInfo", "RewardEquipment", "RewardItem", "RewardReplace", "RewardPass",
                       "RewardRerollItems", "RewardRerollSkills", "RewardPrice", "RewardNoMoney",
                       "RewardChangeItem", "RewardChangeEquipment", "RewardSkill", "RewardDeckFull", "RewardUnsealed", "Back"});
        // The preparation's screen labels.
        add("UIText", {"ReadyJobCaption", "ReadySkills", "ReadyAPInfo", "ReadyMPInfo", "ReadyUpgradeCaption",
                       "ReadyTakeOutSlot", "ReadyStartRun", "ReadyTakeoutCaption", "ReadyTakeoutHint",
                       "ReadyTakeoutCheck", "ReadyGoOn", "Fame", "Food", "Next", "Cancel"});
        // The result panel's and the ending's screen labels.
        add("UIText", {"ResultFame", "ResultDoubled", "ResultAd", "ResultReturn", "ToTitle", "Config",
                       "EndingCongratulations", "EndingStory", "EndingHint", "EndingRole0", "EndingName0",
                       "EndingRole1", "EndingName1", "EndingRole2", "EndingName2", "EndingRole3", "EndingName3",
                       "EndingRole4", "EndingName4", "EndingRole5", "EndingName5", "EndingRole6", "EndingName6",
                       "EndingRole7", "EndingName7"});
        // Base spec captions (GetSpecName) and the equipment spec line.
        add("InfoText", {"Str", "Int", "Mnd", "Vit", "Tgh", "Agi", "Dex", "Con", "Res", "Luk"});
        // Fixed phrases of the skill description.
        add("SkillText", {"BootDeal", "BootReserve", "Boot", "Consumption", "Instant", "Extinction", "Decay",
                          "Disable", "AttributeMusic", "SpecUp"});
        add("SkillLevelupText", {"BaseRateUP", "CostDown", "NoConsumption"});
        add("ConditionText", {"Charge"});
        // The battle's marks and turn banner, and what each difficulty changes.
        add("UIText", {"TargetMark", "ActionMark", "SleepMark", "MonsterTurn", "DifficultyInfo0", "DifficultyInfo1",
                       "DifficultyInfo2", "DifficultyInfo3"});
        // The top bar's long-press help.
        add("InfoText", {"StatusLife", "StatusMoney", "StatusFood", "StatusProgress", "StatusGuard",
                         "StatusSkillPoint", "StatusArrowPoint", "StatusMaterialPoint"});
        // The tutorial pages (dividers have none).
        add("InfoText", {"Tutorial0",  "Tutorial1",  "Tutorial2",  "Tutorial3",  "Tutorial5",  "Tutorial6",
                         "Tutorial8",  "Tutorial9",  "Tutorial10", "Tutorial11", "Tutorial12", "Tutorial13",
                         "Tutorial14", "Tutorial15", "Tutorial16", "Tutorial17", "Tutorial19", "Tutorial20",
                         "Tutorial22", "Tutorial24", "Tutorial25", "Tutorial26", "Tutorial27", "Tutorial28",
                         "Tutorial29", "Tutorial30"});
        // A new key has to be added above this point, because the list is not touched after it is
        // returned.
        return out;
    }();
    return keys;
}

}  // namespace game
