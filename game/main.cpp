// Entry point: the application runs the game's scenes in a window or headless.
#include <string>

#include "BuildConfig.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    engine::Application app("anvildeep");
    return app.Run(argc, argv, [](engine::Application& application) {
        engine::Debug::Log(std::string(engine::build::PRODUCT_NAME) + " " + engine::build::VERSION + " starting");
    });
}
