/*
 * Runs a frame as build, begin, submit: the clear colour is read after the build because building
 * sets it, and a screenshot renders first so it captures the world as it stands.
 */
#include "engine/app/Presenter.h"

namespace engine {

std::unique_ptr<Presenter> Presenter::CreateHeadless(std::string* error, bool allowGl) {
    auto renderer = Renderer::CreateHeadless(error, allowGl);
    if (!renderer) return nullptr;
    return std::make_unique<Presenter>(std::move(renderer));
}

void Presenter::Render(World& world) {
    _builder.Build(world, _list);
    _renderer->BeginFrame(_builder.clearColor());
    _renderer->Submit(_list);
}

bool Presenter::Screenshot(World& world, const std::string& path, std::string* error) {
    Render(world);
    return _renderer->SaveScreenshot(path, error);
}

}  // namespace engine
