#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LocalizeParams.h"

namespace game {

/// The language tables: thirteen keyed text lists and their lookups. A lookup of a missing key,
/// and the two lookups that check the language number, log a warning and return no text.
class LocalizeData {
  public:
    std::vector<LocalizeParams> SystemLocalizeList;
    std::vector<InfoParams> InfoLocalizeList;
    std::vector<LocalizeParams> SkillLocalizeList;
    std::vector<LocalizeParams> SkillPowerLocalizeList;
    std::vector<LocalizeParams> SkillActionLocalizeList;
    std::vector<LocalizeParams> SkillOptionLocalizeList;
    std::vector<LocalizeParams> SkillLevelupLocalizeList;
    std::vector<LocalizeParams> ConditionLocalizeList;
    std::vector<LocalizeParams> DicreaseLocalizeList;
    std::vector<LocalizeParams> AmountLocalizeList;
    std::vector<LocalizeParams> AttributeLocalizeList;
    std::vector<LocalizeParams> IntervalLocalizeList;
    std::vector<LocalizeParams> UILocalizeList;

    /// A looked-up text, or nothing when the key (or the language) is missing.
    using Text = std::optional<std::string>;

    /// A screen message formatted with `info` as {0}.
    Text GetSystemLocalize(std::string_view ID, const Text& info) const;
    /// A fresh [caption, body] pair of an information entry.
    std::optional<std::array<std::string, 2>> GetInfo(std::string_view ID) const;
    /// A skill sentence formatted with up to three arguments.
    Text GetLocalize(std::string_view ID, const Text& replace1 = std::nullopt,
                     const Text& replace2 = std::nullopt, const Text& replace3 = std::nullopt) const;
    /// The name of a power source.
    Text GetSkillPowerLocalize(std::string_view ID) const;
    /// A trigger phrase keyed by a battle event name.
    Text GetSkillActionLocalize(std::string_view ID) const;
    /// A skill option phrase.
    Text GetSkillOptionLocalize(std::string_view ID) const;
    /// A level-up effect caption.
    Text GetSkillLevelupLocalize(std::string_view ID) const;
    /// A condition effect sentence as stored (the caller formats the power in).
    Text GetConditionLocalize(std::string_view ID) const;
    /// A wear-off sentence as stored (the caller formats the amount in).
    Text GetDicreaseLocalize(std::string_view ID) const;
    /// A wear-off amount phrase.
    Text GetAmountLocalize(std::string_view ID) const;
    /// An attribute name.
    Text GetAttributeLocalize(std::string_view ID) const;
    /// A repetition phrase formatted with the interval count.
    Text GetIntervalLocalize(std::string_view ID, int interval) const;
    /// A fixed screen label, passed through the formatter with no arguments.
    Text GetUILocalize(std::string_view ID) const;
    /// The caption of a base spec (0 Str to 8 Res); empty for any other number.
    std::string GetSpecName(int no) const;

    /// First row of a list with this key, or null.
    static const LocalizeParams* Find(const std::vector<LocalizeParams>& list, std::string_view ID);
    /// First information row with this key, or null.
    static const InfoParams* FindInfo(const std::vector<InfoParams>& list, std::string_view ID);
};

}  // namespace game
