/*
 * Turns text keys into sentences in the current language. The single-text lookups other than
 * GetLocalize share the Lookup helper, which finds the row, warns when the key is absent and
 * copies out the entry at the language number. GetLocalize and GetInfo do these steps themselves,
 * because they also warn about a number the row cannot serve. Some texts then pass through
 * TextFormat, while others are returned as stored. The language number is asked for at lookup time
 * and not cached, so a text fetched earlier keeps its old language.
 */
#include "game/data/LocalizeData.h"

#include "engine/core/Debug.h"
#include "game/data/MasterDataHooks.h"
#include "game/data/TextFormat.h"

namespace game {

namespace {

// The key is copied into a std::string because a string_view does not convert to one implicitly.
void Warn(std::string_view pattern, std::string_view key) {
    engine::Debug::LogWarning(TextFormat::Format(pattern, {std::string(key)}));
}

// The text of the row at the current language; the lists that do not check the bound still
// never read past the row (a short row gives no text and the missing-key warning is not written).
LocalizeData::Text Lookup(const std::vector<LocalizeParams>& list, std::string_view id,
                          std::string_view warning) {
    const auto* row = LocalizeData::Find(list, id);
    if (!row) {
        Warn(warning, id);
        return std::nullopt;
    }
    const int no = MasterDataHooks::LocalizeNo();
    // On a row with two texts, numbers 0 and 1 pass, while 2 gives no text. The test for a
    // negative number must stay, since the size is compared as a signed int.
    if (no < 0 || no >= static_cast<int>(row->Localizes.size())) return std::nullopt;
    return row->Localizes[no];
}

}  // namespace

// A linear scan, so a later row with a duplicate key is never reached. The pointer aims into the
// list and must not be kept across changes to it.
const LocalizeParams* LocalizeData::Find(const std::vector<LocalizeParams>& list, std::string_view ID) {
    for (const auto& row : list)
        if (row.ID == ID) return &row;
    return nullptr;
}

const InfoParams* LocalizeData::FindInfo(const std::vector<InfoParams>& list, std::string_view ID) {
    for (const auto& row : list)
        if (row.ID == ID) return &row;
    return nullptr;
}

LocalizeData::Text LocalizeData::GetSystemLocalize(std::string_view ID, const Text& info) const {
    auto text = Lookup(SystemLocalizeList, ID, "System: {0} is not exsist in LocalizeData.");
    // Return before formatting: dereferencing an empty optional is undefined behaviour. Lookup has
    // already logged a missing key.
    if (!text) return text;
    return TextFormat::Format(*text, {info});
}

std::optional<std::array<std::string, 2>> LocalizeData::GetInfo(std::string_view ID) const {
    const auto* row = FindInfo(InfoLocalizeList, ID);
    if (!row) {
        Warn("GameInfo: {0} is not exsist.", ID);
        return std::nullopt;
    }
    const int no = MasterDataHooks::LocalizeNo();
    const bool inCaption = no >= 0 && no < static_cast<int>(row->Caption.size());
    const bool inInfo = no >= 0 && no < static_cast<int>(row->Info.size());
    // Gives up only when neither array has the number. With three captions and two bodies, number
    // 2 returns the third caption with an empty body.
    if (!inCaption && !inInfo) {
        Warn("GameInfo: {0} is not localise number.", ID);
        return std::nullopt;
    }
    // One of the two arrays may still be short; its missing entry reads as empty rather than past the end.
    return std::array<std::string, 2>{TextAt(row->Caption, no), TextAt(row->Info, no)};
}

LocalizeData::Text LocalizeData::GetLocalize(std::string_view ID, const Text& replace1, const Text& replace2,
                                             const Text& replace3) const {
    const auto* row = Find(SkillLocalizeList, ID);
    if (!row) {
        Warn("SkillCode: {0} is not exsist.", ID);
        return std::nullopt;
    }
    const int no = MasterDataHooks::LocalizeNo();
    if (no < 0 || no >= static_cast<int>(row->Localizes.size())) {
        Warn("SkillCode: {0} is not localise number.", ID);
        return std::nullopt;
    }
    // The three arguments keep their places even when left out, so replace2 is still argument {1}
    // when replace1 is nullopt.
    return TextFormat::Format(row->Localizes[no], {replace1, replace2, replace3});
}

LocalizeData::Text LocalizeData::GetSkillPowerLocalize(std::string_view ID) const {
    return Lookup(SkillPowerLocalizeList, ID, "SkillPower {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetSkillActionLocalize(std::string_view ID) const {
    return Lookup(SkillActionLocalizeList, ID, "SkillAction {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetSkillOptionLocalize(std::string_view ID) const {
    return Lookup(SkillOptionLocalizeList, ID, "SkillOption {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetSkillLevelupLocalize(std::string_view ID) const {
    return Lookup(SkillLevelupLocalizeList, ID, "SkillLevelup {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetConditionLocalize(std::string_view ID) const {
    return Lookup(ConditionLocalizeList, ID, "Condition {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetDicreaseLocalize(std::string_view ID) const {
    return Lookup(DicreaseLocalizeList, ID, "Dicrease {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetAmountLocalize(std::string_view ID) const {
    return Lookup(AmountLocalizeList, ID, "Amount {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetAttributeLocalize(std::string_view ID) const {
    return Lookup(AttributeLocalizeList, ID, "Attribute {0} is not exsist in LocalizeData.");
}

LocalizeData::Text LocalizeData::GetIntervalLocalize(std::string_view ID, int interval) const {
    auto text = Lookup(IntervalLocalizeList, ID, "Interval {0} is not exsist in LocalizeData.");
    if (!text) return text;
    // The count is passed as decimal text, so an interval of 3 fills {0} with "3".
    return TextFormat::Format(*text, {std::to_string(interval)});
}

LocalizeData::Text LocalizeData::GetUILocalize(std::string_view ID) const {
    auto text = Lookup(UILocalizeList, ID, "UI {0} is not exsist in LocalizeData.");
    if (!text) return text;
    return TextFormat::Format(*text, {});
}

// The number is a position in SPEC_KEYS, so the order of the keys matters: 4 selects "Tgh". The
// key goes through GetInfo, which logs a warning if its row is missing, and the result is then an
// empty string.
std::string LocalizeData::GetSpecName(int no) const {
    static constexpr const char* SPEC_KEYS[] = {"Str", "Int", "Mnd", "Vit", "Tgh",
                                                "Agi", "Dex", "Con", "Res"};
    // 8 is the last index of the nine keys and must change together with the array.
    if (no < 0 || no > 8) return {};
    const auto info = GetInfo(SPEC_KEYS[no]);
    return info ? (*info)[0] : std::string();
}

}  // namespace game
