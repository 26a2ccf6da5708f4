// The card description text, assembled from the skill's elements and the language tables.
#include <algorithm>
#include <string>
#include <vector>

#include "game/data/ConditionData.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/data/SkillData.h"
#include "game/data/SkillSentence.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"
#include "game/records/SkillRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

namespace {

using Text = LocalizeData::Text;

void Append(std::string& out, const Text& text) {
    if (text) out += *text;
}

Text Number(int value) {
    return std::to_string(value);
}

// The skills whose descriptions are being built, outermost first. A DefeatedNum element that names
// one of them would nest forever, so it writes no sentence, as if its row were missing.
std::vector<std::string>& Describing() {
    static std::vector<std::string> chain;
    return chain;
}

/// Keeps a skill on the chain while its description is built.
class DescribingScope {
  public:
    explicit DescribingScope(const std::string& id) { Describing().push_back(id); }
    ~DescribingScope() { Describing().pop_back(); }
    DescribingScope(const DescribingScope&) = delete;
    DescribingScope& operator=(const DescribingScope&) = delete;
};

bool IsBeingDescribed(const std::string& id) {
    const auto& chain = Describing();
    return std::find(chain.begin(), chain.end(), id) != chain.end();
}

}  // namespace

std::string SkillRecord::GetInfo(UnitRecord* userRecord) const {
    std::string text;
    const auto* row = SkillParams();
    auto* data = RunContext::Data();
    if (!row || !data) return text;
    const LocalizeData& loc = data->LocalizeData;
    const auto& powerOf = RecordHooks::Get().GetSkillPower;
    const bool isHero = userRecord && userRecord->IsHero();
    const DescribingScope describing(ID);

    for (BootCode boot : {BootCode::Use, BootCode::Deal, BootCode::Reserve}) {
        const auto* elements = row->GetSkillElements(boot);
        if (!elements || elements->empty()) continue;
        if (boot == BootCode::Deal) Append(text, loc.GetLocalize("BootDeal"));
        if (boot == BootCode::Reserve) Append(text, loc.GetLocalize("BootReserve"));
        for (size_t index = 0; index < elements->size(); ++index) {
            const SkillElement& element = (*elements)[index];
            const int power = powerOf ? powerOf(userRecord, element, *this, false) : 0;
            SkillSentence::Facts facts;
            facts.Power = power;
            facts.HeroUser = isHero;
            facts.ShownStance = index == 0 || power >= 1;
            facts.Nested = [&](const std::string& id) -> Text {
                if (!data->SkillData.GetSkillParams(id) || IsBeingDescribed(id)) return std::nullopt;
                return SkillRecord(id, 1, 0, 0).GetInfo(userRecord);
            };
            const SkillSentence sentence = SkillSentence::Of(element, *data, facts);
            if (sentence.Written && !sentence.Key.empty())
                Append(text,
                       loc.GetLocalize(sentence.Key, sentence.Args[0], sentence.Args[1], sentence.Args[2]));
            // The power text closes the element's sentence. A nested description has closed itself
            // already, and an effect that never writes a sentence has nothing to close: a stop there
            // would stand alone on the card.
            const bool closed = sentence.Written && element.SkillCode == SkillCode::DefeatedNum;
            const bool silent = element.SkillCode == SkillCode::None || element.SkillCode == SkillCode::CureSkill;
            if (!closed && !silent) Append(text, loc.GetSkillPowerLocalize(ToString(element.PowerCode)));
            for (SkillOption option : element.SkillOptionList())
                Append(text, loc.GetSkillOptionLocalize(ToString(option)));
            if (element.boot > 1) Append(text, loc.GetLocalize("Boot", Number(element.boot)));
        }
    }

    // The stored use code, not the level-adjusted one: a levelled card still reads as consumed.
    switch (row->UseCode) {
        case UseCode::Consumption:
            text += "\n";
            Append(text, loc.GetLocalize("Consumption"));
            break;
        case UseCode::Fade:
            text += "\n";
            Append(text, loc.GetLocalize("Instant"));
            break;
        case UseCode::Extinction:
            text += "\n";
            Append(text, loc.GetLocalize("Extinction"));
            break;
        case UseCode::Decay:
            text += "\n";
            Append(text, loc.GetLocalize("Decay"));
            break;
        case UseCode::None:
            break;
    }
    if (row->UseElement.empty()) {
        text += "\n";
        Append(text, loc.GetLocalize("Disable"));
    }
    if (row->CategoryCode == CategoryCode::Music) {
        text += "\n";
        Append(text, loc.GetLocalize("AttributeMusic"));
    }
    return text;
}

}  // namespace game
