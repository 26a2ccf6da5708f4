/*
 * Drives one monster picture slot of the battle. SetSprite binds a unit, sizes its picture and
 * raises the arrow above it, and also gives the unit a pointer back to this controller. Target,
 * action and sleep marks share the same two texts through Mark, so a later mark replaces the
 * earlier one. SetKilled plays the defeat and sets a flag, after which Update fades the picture
 * frame by frame.
 */
#include "game/battle/MonsterSpriteController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/TouchArea.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/MonsterParams.h"
#include "game/data/PrefabData.h"
#include "game/records/UnitRecord.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {
constexpr SDL_Color RED{255, 0, 0, 255};
constexpr SDL_Color YELLOW{255, 235, 4, 255};
constexpr SDL_Color BLUE{0, 0, 255, 255};

void PlaySE(SECode code) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(code);
}
}  // namespace

void MonsterSpriteController::Awake() {
    if (!Renderer) Renderer = gameObject().GetComponent<engine::BillboardRenderer>();
}

void MonsterSpriteController::SetSprite(game::UnitRecord* unit) {
    UnitRecord = unit;
    // A null unit empties the slot: no parameters, no sprite and the normal height.
    _params = unit ? unit->MonsterParams() : nullptr;
    _isKilled = false;
    if (Renderer) {
        Renderer->sprite = _params ? UiFactory::GetSprite(_params->MonsterSprite) : nullptr;
        Renderer->color = {255, 255, 255, 255};
        Renderer->alpha = 1;
        const float height = _params && _params->IsBoss ? BOSS_HEIGHT : NORMAL_HEIGHT;
        float aspect = 1;
        if (Renderer->sprite && Renderer->sprite->rect().h > 0)
            aspect = static_cast<float>(Renderer->sprite->rect().w) /
                     static_cast<float>(Renderer->sprite->rect().h);
        // The height is fixed and the width follows the sprite: a 200 by 100 sprite at normal
        // height is drawn 3.4 by 1.7. Without a usable sprite the size is square.
        Renderer->size = {height * aspect, height};
    }
    // The slot is reused for later monsters, so the touch area is added only once.
    if (!gameObject().GetComponent<engine::TouchArea>()) gameObject().AddComponent<engine::TouchArea>();
    if (ArrowText) {
        // Measured from where the template put the arrow, so a second monster in the slot does not stack.
        engine::Vector3& p = ArrowText->transform().localPosition;
        // A negative value means the template height has not been taken yet. With a base of 0 and
        // scale 1, a normal monster puts the arrow at 1.8 and a boss at 2.7; the size must be set
        // before this.
        if (_arrowBase < 0) _arrowBase = p.y;
        p.y = std::clamp(_arrowBase + GetSpriteHeight() + 0.1f, 0.0f, 3.0f);
        if (InfoText) InfoText->transform().localPosition.y = p.y + MARK_ABOVE_ARROW;
    }
    if (unit) unit->SpriteController = this;
}

void MonsterSpriteController::ShowSprite() {
    if (Renderer) {
        Renderer->color = {255, 255, 255, 255};
        Renderer->alpha = 1;
    }
    _isKilled = false;
    gameObject().SetActive(true);
}

void MonsterSpriteController::SetKilled() {
    const bool boss = _params && _params->IsBoss;
    PlaySE(boss ? SECode::BossDefeated : SECode::Defeated);
    if (const DatabaseOperator* data = GameManager::Data()) {
        const std::string& name = boss ? data->PrefabData.DefeatBossPrefab : data->PrefabData.DefeatPrefab;
        if (PrefabFactory factory = PrefabData::GetTemplate(name)) {
            if (engine::GameObject* effect = factory(nullptr)) {
                // The effect appears halfway up the drawn picture, shifted slightly in z so the
                // two do not share a plane.
                effect->transform().localPosition =
                    transform().position() + engine::Vector3{0, GetSpriteHeight() * 0.5f, -0.05f};
            }
        }
    }
    // The flag stays set after the fade has ended, until SetSprite or ShowSprite clears it.
    _isKilled = true;
    ShowTarget(false);
}

void MonsterSpriteController::Update() {
    if (!_isKilled || !Renderer || Renderer->alpha <= 0) return;
    // Alpha falls by 1 per second, so a full fade takes about one second.
    Renderer->alpha = std::max(0.0f, Renderer->alpha - engine::Time::deltaTime());
}

float MonsterSpriteController::GetSpriteHeight() const {
    if (!Renderer || !Renderer->sprite) return 0;
    // The local scale counts too, so a scaled slot still gets its arrow and effect at the right
    // height.
    return Renderer->size.y * transform().localScale.y;
}

void MonsterSpriteController::Mark(const std::string& text, SDL_Color colour) {
    if (InfoText) {
        InfoText->SetText(text);
        InfoText->color = colour;
    }
    if (ArrowText) {
        // An empty text removes the arrow together with the word.
        ArrowText->SetText(text.empty() ? "" : ARROW);
        ArrowText->color = colour;
    }
}

void MonsterSpriteController::ShowTarget(bool isShow) {
    const game::UnitRecord* hero = GameManager::HeroRecord();
    if (isShow && hero && hero->TargetNo == StatusNo)
        Mark(UiFactory::UiText("TargetMark"), RED);
    else
        Mark("", RED);
}

void MonsterSpriteController::ShowAction(bool isShow) {
    Mark(isShow ? UiFactory::UiText("ActionMark") : std::string(), YELLOW);
}

void MonsterSpriteController::ShowUneble(const std::string& action) {
    Mark(action, BLUE);
}

}  // namespace game
