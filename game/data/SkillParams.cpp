/*
 * Answers questions about one skill row from its names, costs and three element lists. Methods
 * that span the lists visit use, deal and reserve in that order, so it settles which element is
 * found first.
 */
#include "game/data/SkillParams.h"

#include <algorithm>

#include "game/data/MasterDataHooks.h"

namespace game {

const std::string& SkillParams::GetName() const {
    return TextAt(Names, MasterDataHooks::LocalizeNo());
}

int SkillParams::GetPoint(PointCode pointCode) const {
    switch (pointCode) {
        case PointCode::SkillPoint:
            return SkillPoint;
        case PointCode::ArrowPoint:
            return ArrowPoint;
        case PointCode::MaterialPoint:
            return MaterialPoint;
    }
    return 0;
}

// Null means an unknown boot code, whereas a known code without effects gives a pointer to an
// empty list. The pointer is into this row and lives no longer than it.
const std::vector<SkillElement>* SkillParams::GetSkillElements(BootCode bootCode) const {
    switch (bootCode) {
        case BootCode::Use:
            return &UseElement;
        case BootCode::Deal:
            return &DealElement;
        case BootCode::Reserve:
            return &ReserveElement;
    }
    return nullptr;
}

const SkillElement* SkillParams::GetFirstElement() const {
    for (const auto* list : {&UseElement, &DealElement, &ReserveElement})
        for (const auto& element : *list)
            if (element.IsShowInCard()) return &element;
    return nullptr;
}

// Damage in the deal or reserve lists does not count, but a use element hidden from the card does.
bool SkillParams::IsDamageSkill() const {
    return std::any_of(UseElement.begin(), UseElement.end(),
                       [](const SkillElement& e) { return e.GetSkillCode() == game::SkillCode::Damage; });
}

std::vector<game::LevelCode> SkillParams::GetLevelupCode() const {
    std::vector<game::LevelCode> codes;
    for (const auto* list : {&UseElement, &DealElement, &ReserveElement})
        for (const auto& element : *list) {
            const auto code = element.GetLevelCode();
            // Keeps the first occurrence: codes A, None, B, A come out as A, B.
            if (code != game::LevelCode::None && std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
        }
    return codes;
}

}  // namespace game
