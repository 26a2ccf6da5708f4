/*
 * Answers the tables' questions about the running game through one shared set of callbacks. The
 * static getters call a hook if it is set and otherwise return a fixed default, so lookups work
 * before any hook is installed.
 */
#include "game/data/MasterDataHooks.h"

namespace game {

MasterDataHooks& MasterDataHooks::Get() {
    static MasterDataHooks hooks;
    return hooks;
}

void MasterDataHooks::Reset() {
    // Assigns over the existing object, so references obtained from Get stay valid.
    Get() = MasterDataHooks{};
}

int MasterDataHooks::LocalizeNo() {
    return Get().GetLocalizeNo ? Get().GetLocalizeNo() : 0;
}

bool MasterDataHooks::SystemLanguageJapanese() {
    return Get().IsSystemLanguageJapanese ? Get().IsSystemLanguageJapanese() : true;
}

JobCode MasterDataHooks::HeroJob() {
    return Get().GetHeroJob ? Get().GetHeroJob() : JobCode::None;
}

int MasterDataHooks::SelectDifficulty() {
    return Get().GetSelectDifficulty ? Get().GetSelectDifficulty() : 0;
}

std::string MasterDataHooks::DescribeSkill(const std::string& skillId) {
    return Get().DescribeHeroSkill ? Get().DescribeHeroSkill(skillId) : std::string();
}

int MasterDataHooks::ChooseLocalizeNo(bool debugSwitchesOn, int localizeOverride,
                                      bool systemLanguageJapanese) {
    // With the switches on, an override of 2 returns 2, while 0 falls through to the system
    // language.
    if (debugSwitchesOn && localizeOverride >= 1) return localizeOverride;
    return systemLanguageJapanese ? 0 : 1;
}

const std::string& TextAt(const std::vector<std::string>& texts, int no) {
    // Static, so that the returned reference outlives the call.
    static const std::string EMPTY;
    if (no < 0 || no >= static_cast<int>(texts.size())) return EMPTY;
    return texts[no];
}

}  // namespace game
