/*
 * Draws the short-lived effects of a battle: flip-book pictures in the field or over a card, and
 * numbers that rise and fade. BattleEffectView receives a name, a position and a number, picks a
 * depth, and creates objects under the field. From then on each object looks after itself:
 * FlipBook and FloatingNumber keep their own clock and destroy their object when it runs out, so
 * the caller needs no clean-up. Frames come from the current sprite atlas by numbered name.
 */
#include "game/battle/BattleEffects.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/records/UnitRecord.h"
#include "game/ui/CanvasUnitStatusController.h"

namespace game {

namespace {

SDL_Color ToSdl(const Color& c) {
    // Clamping comes first because a float outside 0 to 255 can't be cast to a byte safely; adding
    // 0.5 rounds to nearest, so 0.5 gives 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

engine::GameObject* WorldEffect(const std::string& id, engine::Transform* parent, float size) {
    auto frames = EffectFrames(id);
    engine::GameObject* effect = engine::GameObject::Create(id, parent);
    auto* picture = effect->AddComponent<engine::BillboardRenderer>();
    picture->size = {size, size};
    auto* book = effect->AddComponent<FlipBook>();
    book->Frames = std::move(frames);
    book->Billboard = picture;
    return effect;
}

engine::GameObject* CardEffect(const std::string& id, engine::Transform* parent) {
    engine::GameObject* effect = engine::GameObject::Create(id, parent);
    effect->AddComponent<engine::RectTransform>()->SetAnchor({0.5f, 0.5f}, {140, 140});
    auto* image = effect->AddComponent<engine::Image>();
    // The picture lies over a card, so it must let touches through to what is under it.
    image->raycastTarget = false;
    auto* book = effect->AddComponent<FlipBook>();
    book->Frames = EffectFrames(id);
    book->Image = image;
    return effect;
}

std::vector<std::shared_ptr<engine::Sprite>> EffectFrames(const std::string& effectId) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    engine::SpriteAtlas* atlas = engine::SpriteAtlas::Current();
    if (!atlas) return frames;
    // Numbering starts at 0 and the first missing number ends the list: with frames 0, 1 and 3 in
    // the atlas, frame 3 is never reached.
    for (int i = 0;; ++i) {
        auto sprite = atlas->Get(effectId + "_" + std::to_string(i));
        if (!sprite) break;
        frames.push_back(std::move(sprite));
    }
    return frames;
}

void FlipBook::Update() {
    // The frame is taken before the clock advances, so the first update shows frame 0 however long
    // that tick was. At 0.2 s, 0.2 / 0.08 = 2.5 gives frame 2.
    const int frame = static_cast<int>(_time / FRAME_TIME);
    _time += engine::Time::deltaTime();
    // An empty list ends here on the first update. The return matters, as the frame number would
    // be past the end of the list below.
    if (frame >= static_cast<int>(Frames.size())) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (Billboard) Billboard->sprite = Frames[frame];
    if (Image) Image->sprite = Frames[frame];
}

void FloatingNumber::Update() {
    const float dt = engine::Time::deltaTime();
    _time += dt;
    transform().localPosition.y += RISE_SPEED * dt;
    if (Text) Text->color.a = static_cast<Uint8>(255 * std::clamp(1 - _time / LIFETIME, 0.0f, 1.0f));
    if (_time >= LIFETIME) engine::GameObject::Destroy(&gameObject());
}

void BattleEffectView::ShowEffect(const std::string& effectPrefab, const engine::Vector3& position,
                                  int number, const Color& color) {
    ++_shown;
    // The engine hands (x, y) without depth: an effect at the hero's mark belongs to the hero, every
    // other one to the monsters' row.
    engine::Vector3 at{position.x, position.y, MonsterDepth};
    if (HeroObject) {
        const engine::Vector3 hero = HeroObject->transform().position();
        if (std::abs(hero.x - position.x) < 0.01f && std::abs(hero.y - position.y) < 0.01f) at = hero;
    }
    // Slightly in front of the picture, so it draws over it.
    at.z -= 0.1f;
    if (!effectPrefab.empty()) {
        // A registered template draws the effect; a skill may also name effect frames directly.
        PrefabFactory factory = PrefabData::GetTemplate(effectPrefab);
        // A name with neither template nor frames still makes an object, which its flip book
        // removes at its first update.
        engine::GameObject* effect = factory ? factory(Field) : WorldEffect(effectPrefab, Field, 1.4f);
        if (effect) effect->transform().localPosition = at;
    }
    // Zero or a negative number shows the picture without a label.
    if (number > 0) {
        engine::GameObject* label = engine::GameObject::Create("Number", Field);
        label->transform().localPosition = at + engine::Vector3{0, 0.4f, -0.1f};
        auto* text = label->AddComponent<engine::WorldText>();
        text->SetText(std::to_string(number));
        text->fontSize = 56;
        text->characterSize = 0.011f;
        text->color = ToSdl(color);
        label->AddComponent<FloatingNumber>()->Text = text;
    }
}

void BattleEffectView::BootEffectEquipment(const std::string& equipmentCode) {
    if (HeroPanel) HeroPanel->BootEffectEquipment(equipmentCode);
}

}  // namespace game
