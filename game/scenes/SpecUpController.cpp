/*
 * Fills one upgrade row's texts and turns a press into a purchase call on the director, chosen by
 * SpecNo; missing texts or a missing director are skipped.
 */
#include "game/scenes/SpecUpController.h"

#include "engine/ui/Text.h"
#include "game/scenes/ReadyDirector.h"

namespace game {

void SpecUpController::ShowSpecUp(int value, int cost) {
    if (SpecPoint) SpecPoint->SetText(std::to_string(value));
    // A cost of 5 reads "5P", while 0 or -1 reads "---P".
    if (NeedPoint) NeedPoint->SetText(cost <= 0 ? std::string("---P") : std::to_string(cost) + "P");
}

void SpecUpController::ButtonSpecUp() {
    if (!Director) return;
    if (SpecNo == FOOD)
        Director->ButtonFoodUp();
    else if (SpecNo == TAKEOUT)
        Director->ButtonTakeout();
    else
        Director->ButtonSpecUp(SpecNo);
}

}  // namespace game
