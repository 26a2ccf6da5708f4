/*
 * Loads the fixture catalogue on first use and collects engine warnings for the tests that check
 * logging.
 */
#include "DataTestSupport.h"

#include <gtest/gtest.h>

namespace game::test {

const DatabaseOperator& Fixture() {
    static std::unique_ptr<DatabaseOperator> database = [] {
        std::vector<std::string> problems;
        auto db = DatabaseOperator::LoadFrom(FixtureDir("valid"), problems);
        for (const auto& problem : problems) ADD_FAILURE() << problem;
        // A failed load still yields an empty catalogue, so the dereference below is valid after
        // the failure is reported.
        return db ? std::move(db) : std::make_unique<DatabaseOperator>();
    }();
    return *database;
}

WarningCapture::WarningCapture() {
    engine::Debug::SetConsoleEnabled(false);
    _token = engine::Debug::AddListener(
        [this](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) Warnings.push_back(message);
        });
}

WarningCapture::~WarningCapture() {
    // The listener holds this object's address, so it must go before Warnings is destroyed.
    engine::Debug::RemoveListener(_token);
    engine::Debug::SetConsoleEnabled(true);
}

}  // namespace game::test
