// The cloud panel opened from the real title, driven by taps, against a scripted service on loopback.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/cloud/CloudController.h"
#include "game/cloud/CloudPrefabs.h"
#include "game/cloud/NetworkController.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/data/PrefabData.h"
#include "game/data/TextFormat.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/scenes/TitleScene.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiLayout.h"
#include "tests/support/CallbackStage.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetworkSettings.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"
#include "ShippedAtlas.h"

namespace game::scenario {

namespace {

// Object paths for the driver. MAIN and SUB end in a slash so that a child's name can be added:
// MAIN + "CloseButton" gives "CloudPanel/ContainerPanel/MainMenu/CloseButton".
constexpr const char* CLOUD_BUTTON = "TitleCanvas/Safe/CloudButton";
constexpr const char* MAIN = "CloudPanel/ContainerPanel/MainMenu/";
constexpr const char* SUB = "CloudPanel/ContainerPanel/SubMenu/";
constexpr const char* DIALOG_TEXT = "CloudPanel/Dialog/Window/Message/Text";
constexpr const char* OK = "CloudPanel/Dialog/Window/OKButton";
constexpr const char* YES = "CloudPanel/Dialog/Window/YesButton";
constexpr const char* NO = "CloudPanel/Dialog/Window/NoButton";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so the caller has to check for that.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads one top-level member of a request body. Strings come back bare and other values as their
// JSON text, so "12" and 12 both give 12. Parsing is told not to throw: a broken body is simply
// not an object and ends as "<missing>".
std::string Field(const std::string& body, const char* member) {
    auto document = nlohmann::json::parse(body, nullptr, false);
    if (!document.is_object() || !document.contains(member)) return "<missing>";
    return document[member].is_string() ? document[member].get<std::string>() : document[member].dump();
}

// The ID a request was sent under, nested at requestID.id. It is empty for a device that has not
// registered yet. Only a body that is no JSON object gives "<broken>"; an object without a string
// there makes get throw.
std::string RequestedId(const std::string& body) {
    auto document = nlohmann::json::parse(body, nullptr, false);
    return document.is_object() ? document["requestID"]["id"].get<std::string>() : "<broken>";
}

// A small service for the tests: start-up hands out numbered IDs, uploads are kept by ID and pass
// code, and each endpoint can be given a fixed answer instead.
// The server calls it on its own threads, so everything it keeps is behind one lock.
class ScriptedService {
  public:
    // A fixed body wins over the built-in handling of that endpoint until ClearFixed, and nothing
    // is stored or numbered meanwhile. It need not be JSON, which lets a test send garbage.
    void Fix(const std::string& endpoint, std::string body) {
        std::lock_guard lock(_mutex);
        fixed[endpoint] = std::move(body);
    }
    // Drops only the fixed answers. Stored uploads and the ID counter stay, so devices registered
    // earlier in the test keep their data.
    void ClearFixed() {
        std::lock_guard lock(_mutex);
        fixed.clear();
    }

    // Runs for each request the server hands over. The endpoint is what follows the last slash, so
    // "/UserManager/StartUp.php" is looked up as "StartUp.php". A fixed answer is taken first,
    // then the built-in ones; the lock is held throughout, so requests are handled one at a time.
    LoopbackServer::Answer Answer(const LoopbackServer::Request& r) {
        std::lock_guard lock(_mutex);
        const std::string endpoint = r.path.substr(r.path.rfind('/') + 1);
        if (auto it = fixed.find(endpoint); it != fixed.end()) return {200, it->second};
        auto body = nlohmann::json::parse(r.body, nullptr, false);
        // Success with an empty result is the starting point, and it is also what an endpoint
        // without a branch below gets.
        nlohmann::json answer = {{"statusCode", "0"}, {"result", nlohmann::json::object()}};
        if (endpoint == "StartUp.php") {
            answer["result"]["id"] = "device-" + std::to_string(nextId++);
        } else if (endpoint == "DataUpload.php") {
            // ID and pass code together make the key, for example "device-1/m0ve1t". Uploading
            // again under the same pair replaces the older data.
            saves[body["requestID"]["id"].get<std::string>() + "/" + body["pass"].get<std::string>()] =
                body["data"].get<std::string>();
        } else if (endpoint == "DataDownload.php") {
            const std::string id = body["requestID"]["id"].get<std::string>();
            auto it = saves.find(id + "/" + body["pass"].get<std::string>());
            // A wrong ID and a wrong pass code both miss the key and get the same answer. The
            // "200" in the body is the service's own status code for "nothing found"; the first
            // 200 is the HTTP status.
            if (it == saves.end()) return {200, R"({"statusCode":"200","result":{}})"};
            answer["result"] = {{"id", id}, {"data", it->second}};
        } else if (endpoint == "ReportUpload.php") {
            // The report number is always 77, so a test can name the number the dialog must show.
            // The report itself is not kept.
            answer["result"] = {{"id", body["requestID"]["id"]}, {"reportno", 77}, {"interval", 0}};
        }
        return {200, answer.dump()};
    }

  private:
    std::mutex _mutex;
    std::map<std::string, std::string> fixed;  // endpoint -> answer body
    std::map<std::string, std::string> saves;  // id + "/" + pass -> data
    // Counts up for the life of the fixture, which is made anew for each test. The first device in
    // a test is therefore "device-1", and a second one with an empty store becomes "device-2".
    int nextId = 1;
};

// Puts the title scene, the manager and the scripted service together. The tests then act through
// the helpers below, which tap, wait for the answer and read back the dialog, the store and the
// requests the server saw.
class CloudScenario : public ::testing::Test {
  public:
    // Order matters: the content must be installed before the manager is given it, the title
    // registered before it is loaded, and the service address set before a tap can send anything.
    // If the content is missing, the ASSERT leaves early and the test body is skipped, but
    // TearDown still runs, so TearDown must not use manager.
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        engine::Prefs::UseMemoryBackend();
        RecordHooks::Reset();
        database = InstallShippedContent();
        ASSERT_TRUE(database);
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->SetDatabase(database);
        // English, because Text() below looks up the English column and is compared with what the
        // dialog shows.
        manager->SystemJapanese = false;
        testing::InstallCallbackStage(*manager);
        RegisterTitleScene(world);
        NetworkController::LocalHost = server.BaseUrl();
        server.SetHandler([this](const LoopbackServer::Request& r) { return service.Answer(r); });
        world.LoadSceneImmediately("Title");
        driver.Step(2);
    }
    void TearDown() override {
        // Undoes HoldAnswers in case a test stopped while answers were still held. The rest resets
        // static state that would otherwise reach the next test: hooks, templates, the current
        // database and the preferences.
        server.Release();
        world.Clear();
        RecordHooks::Reset();
        PrefabData::ClearTemplates();
        DatabaseOperator::SetCurrent(nullptr);
        engine::Prefs::UseMemoryBackend();
        engine::Debug::SetConsoleEnabled(true);
    }

    // Searched afresh on each call, since the panel object goes away when it is closed. Null means
    // no panel is open, so don't keep the pointer across a Tap.
    CloudController* Panel() const { return world.FindObjectOfType<CloudController>(); }
    /// The panel's English text, filled as the panel fills it.
    std::string Text(const std::string& key, std::optional<std::string> a = std::nullopt) const {
        // Column 1 is English and column 0 Japanese. A missing key fails the test here but still
        // returns an empty string, so the caller carries on. Passing "" as the value fills in an
        // empty text, which is not the same as passing none.
        const LocalizeParams* row = LocalizeData::Find(database->LocalizeData.SystemLocalizeList, key);
        EXPECT_TRUE(row) << key;
        return row ? TextFormat::Format(row->Localizes[1], {a, std::nullopt}) : "";
    }
    std::string GetLocalizeText(bool japanese, const std::string& key) const {
        // The raw text with nothing filled in, so it suits only messages without a value. A
        // missing key returns a marker naming it, which makes the failed comparison readable.
        const LocalizeParams* row = LocalizeData::Find(database->LocalizeData.SystemLocalizeList, key);
        return row ? row->Localizes[japanese ? 0 : 1] : "<missing " + key + ">";
    }
    std::string Shown() const { return driver.ReadText(DIALOG_TEXT).value_or("<no dialog>"); }
    /// Frames (in real time too: the service answers on its own clock) until no request is out.
    void Settle() {
        // Frames and real time both have to pass: Step runs the game, and the short sleep lets the
        // server's threads answer. The first Step comes before Pending is looked at, so that a
        // request started by the tap is counted. The panel is looked up each round because a frame
        // may close it. After ten seconds the wait simply ends without failing, and the caller's
        // next check shows the trouble.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        driver.Step(1);
        while (Panel() && Panel()->NetworkController->Pending() > 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            driver.Step(1);
        }
        driver.Step(1);
    }
    // Returns once the request started by the tap has been answered, so callers can check results
    // at once. The ASSERT leaves only this helper: after a failed tap the calling test goes on.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Tap(path)) << path << ": " << driver.lastError();
        Settle();
    }
    void Type(const std::string& path, const std::string& text) {
        ASSERT_TRUE(driver.Type(path, text)) << path << ": " << driver.lastError();
    }
    void OpenPanel() {
        Tap(CLOUD_BUTTON);
        ASSERT_NE(Panel(), nullptr);
    }
    void OpenSubMenu() {
        OpenPanel();
        Tap(std::string(MAIN) + "CloudButton");
    }
    /// A save with something in it, as the store would hold it.
    std::string StoreFixtureSave() {
        // Writes to the store only; the manager's record in memory is left alone. The exact text
        // is returned so that a test can check later that the store still holds it.
        std::string text = ReadFile(std::string(TEST_SOURCE_DIR) + "/fixtures/saves/small_run.json");
        EXPECT_FALSE(text.empty());
        engine::Prefs::SetString(GameManager::SaveKey(), text);
        return text;
    }
    // Covers the whole test, not just the latest step. Tests that loop over cases have to compare
    // with an earlier count.
    std::vector<LoopbackServer::Request> Sent(const std::string& endpoint) const {
        std::vector<LoopbackServer::Request> out;
        for (auto& r : server.Requests())
            if (r.path == "/UserManager/" + endpoint) out.push_back(r);
        return out;
    }
    // Needs the sub menu open. It confirms the question and leaves the resulting message open for
    // the caller to read with Shown() and close. The question appears for any pass code, even an
    // empty one; a bad code is refused only after YES.
    void Upload(const std::string& pass) {
        ASSERT_TRUE(driver.Find(std::string(SUB) + "PassField")->GetComponent<engine::InputField>());
        // Cleared first, because one test uploads twice from the same panel and the earlier code
        // would still be in the field. For an empty pass this is all that is needed.
        driver.Find(std::string(SUB) + "PassField")->GetComponent<engine::InputField>()->SetText("");
        if (!pass.empty()) Type(std::string(SUB) + "PassField", pass);
        Tap(std::string(SUB) + "UploadButton");
        ASSERT_EQ(Shown(), Text("CHECKUPLOAD"));
        Tap(YES);
    }

    // Members are built in this order and destroyed in reverse. The event system and the driver
    // hold on to the world, so it has to come first.
    engine::World world;
    engine::EventSystem events{world};
    engine::TestDriver driver{world, events};
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    ScriptedService service;  // outlives the server's threads
    LoopbackServer server;
    testing::SavedNetworkSettings settings;
};

TEST_F(CloudScenario, EveryTextOfThePanelIsThereInBothLanguages) {
    OpenPanel();
    // Equal sizes show that the panel holds as many texts as there are keys; the loop then asks
    // for each one in both languages. The "7" is there for texts that take a value.
    ASSERT_EQ(Panel()->LocalizeList.size(), CloudController::TextKeys().size());
    for (const std::string& key : CloudController::TextKeys()) {
        SCOPED_TRACE(key);
        for (int no : {0, 1}) {
            Panel()->localizeNo = no;
            EXPECT_FALSE(Panel()->GetLocalize(key, "7").empty());
        }
    }
    // A key the panel does not hold, or a language it has no text for, gives nothing.
    EXPECT_EQ(Panel()->GetLocalize("NOSUCHKEY"), "");
    Panel()->localizeNo = 2;
    EXPECT_EQ(Panel()->GetLocalize("UPLOADED"), "");
}

TEST_F(CloudScenario, TheFirstOpeningRegistersTheDeviceAndShowsItsId) {
    OpenPanel();
    auto startUps = Sent("StartUp.php");
    ASSERT_EQ(startUps.size(), 1u);
    // The store held no ID, so the request goes out with an empty one. The service's "device-1"
    // must then reach both the store and the label.
    EXPECT_EQ(RequestedId(startUps[0].body), "");
    EXPECT_EQ(engine::Prefs::GetString("UniqueID"), "device-1");
    EXPECT_EQ(Panel()->IDText->text(), "device-1");
    EXPECT_FALSE(Panel()->IsDialogOpen());
    EXPECT_TRUE(Panel()->ReportDownloadButton->activeSelf());  // a development build

    // Opening again with the stored ID asks nothing.
    Tap(std::string(MAIN) + "CloseButton");
    EXPECT_EQ(Panel(), nullptr);
    OpenSubMenu();
    EXPECT_EQ(Sent("StartUp.php").size(), 1u);
    EXPECT_EQ(driver.ReadText(std::string(SUB) + "IDText/Text"), "device-1");
    EXPECT_EQ(driver.ReadText(std::string(SUB) + "IDField"), "device-1");
}

TEST_F(CloudScenario, AStartUpThatFailsSaysSoAndClosesThePanel) {
    struct Case {
        const char* name;
        std::function<void(CloudScenario&)> arrange;
        std::function<std::string(const CloudScenario&)> expected;
    };
    const Case cases[] = {
        {"nothing listening",
         [](CloudScenario& t) {
             NetworkController::LocalHost = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/";
         },
         [](const CloudScenario& t) { return t.Text("ERRORCONNECT", ""); }},
        {"refused", [](CloudScenario& t) { t.service.Fix("StartUp.php", R"({"statusCode":"401","result":{"id":""}})"); },
         [](const CloudScenario& t) { return t.Text("FAILEDSTARTUP", "401"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arranged before the panel opens, because opening it is what sends the start-up request.
        c.arrange(*this);
        OpenPanel();
        EXPECT_EQ(Shown(), c.expected(*this));
        // No ID may be stored after a failure. Otherwise the next opening would skip the
        // registration, and the second case would have nothing to refuse.
        EXPECT_FALSE(engine::Prefs::HasKey("UniqueID"));
        Tap(OK);
        EXPECT_EQ(Panel(), nullptr);
        // The first case pointed the address at a port where nobody listens; the second needs the
        // real server again to be refused by it.
        NetworkController::LocalHost = server.BaseUrl();
    }
}

TEST_F(CloudScenario, UploadTakesPassCodesOfFourToSixCharactersOnly) {
    struct Case {
        const char* pass;
        bool sent;
    };
    // Lengths on both sides of each limit: 3 and 7 characters are refused, 4 and 6 are taken, and
    // the empty code is refused too.
    const Case cases[] = {{"", false}, {"abc", false}, {"abcdefg", false}, {"ab12", true}, {"abc123", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        // Stored again for each case, since a successful upload removes the save.
        StoreFixtureSave();
        OpenSubMenu();
        const size_t before = Sent("DataUpload.php").size();
        Upload(c.pass);
        EXPECT_EQ(Shown(), Text(c.sent ? "UPLOADED" : "ERRORPASSCORD"));
        ASSERT_EQ(Sent("DataUpload.php").size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(Field(Sent("DataUpload.php").back().body, "pass"), c.pass);
        }
        Tap(OK);
        EXPECT_FALSE(Panel()->IsDialogOpen());
        Tap(std::string(SUB) + "BackButton");
        Tap(std::string(MAIN) + "CloseButton");
    }
}

TEST_F(CloudScenario, AStoredUploadSendsTheSaveUnderTheDeviceIdAndRemovesItHere) {
    StoreFixtureSave();
    // What the title holds in memory is not what leaves: the store is read again first.
    auto stale = std::make_shared<GameRecord>();
    // A marker value: if the record in memory were sent instead of the stored one, the data would
    // differ from what is expected below.
    stale->TutorialNo = 12345;
    GameManager::SetGameRecord(stale);
    OpenSubMenu();
    // Built from the store the way the upload should build it: read, marked as loaded and written
    // out again. Comparing with the raw fixture text would also compare its formatting. FromJson
    // returns something true on failure, hence EXPECT_FALSE.
    const std::string expected = [&] {
        GameRecord record;
        EXPECT_FALSE(engine::FromJson(engine::Prefs::GetString(GameManager::SaveKey()), record));
        record.IsLoaded = true;
        return engine::ToJson(record);
    }();
    // Another ID typed into the input does not change where the upload goes.
    Panel()->IDField->SetText("someone-else");
    Upload("pa55");
    ASSERT_EQ(Shown(), Text("UPLOADED"));
    auto uploads = Sent("DataUpload.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(RequestedId(uploads[0].body), "device-1");
    EXPECT_EQ(Field(uploads[0].body, "data"), expected);
    EXPECT_EQ(GameManager::GameRecord(), nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey()));
    EXPECT_EQ(Panel()->record, nullptr);
    // A second upload from the same panel cannot put an empty save on the service.
    Tap(OK);
    // The question is still asked, and the missing save is noticed only after YES. The count below
    // stays at the one upload made before.
    Upload("pa55");
    EXPECT_EQ(Shown(), Text("NODATA"));
    EXPECT_EQ(Sent("DataUpload.php").size(), 1u);
}

TEST_F(CloudScenario, RefusedAndFailedUploadsSayWhyAndKeepTheSave) {
    struct Case {
        const char* name;
        std::function<void(CloudScenario&)> arrange;
        std::function<std::string(const CloudScenario&)> expected;
    };
    // Note that 300 occurs in two roles. As the service's status code it means "wait", and the
    // interval, 42, is shown. Inside ERRORCONNECT it is the panel's own number for getting no
    // answer, whether the service is gone or too slow; an answer that cannot be read shows 320.
    const Case cases[] = {
        {"try again later",
         [](CloudScenario& t) { t.service.Fix("DataUpload.php", R"({"statusCode":"300","result":{"interval":42}})"); },
         [](const CloudScenario& t) { return t.Text("WAITTIME", "42"); }},
        {"refused", [](CloudScenario& t) { t.service.Fix("DataUpload.php", R"({"statusCode":"413","result":{}})"); },
         [](const CloudScenario& t) { return t.Text("FAILEDUPLOAD", "413"); }},
        {"garbage", [](CloudScenario& t) { t.service.Fix("DataUpload.php", "<<not json>>"); },
         [](const CloudScenario& t) { return t.Text("ERRORCONNECT", "320"); }},
        {"service gone",
         [](CloudScenario& t) {
             NetworkController::LocalHost = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/";
         },
         [](const CloudScenario& t) { return t.Text("ERRORCONNECT", "300"); }},
        {"too slow",
         [](CloudScenario& t) {
             // Short enough that the request gives up long before the ten seconds Settle is ready
             // to wait.
             NetworkController::TimeoutSeconds = 0.3;
             t.server.HoldAnswers();
         },
         [](const CloudScenario& t) { return t.Text("ERRORCONNECT", "300"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string save = StoreFixtureSave();
        OpenSubMenu();  // registered before the service changes
        c.arrange(*this);
        Upload("ab12");
        EXPECT_EQ(Shown(), c.expected(*this));
        EXPECT_NE(GameManager::GameRecord(), nullptr);
        EXPECT_TRUE(engine::Prefs::HasKey(GameManager::SaveKey()));
        Tap(OK);
        world.Destroy(&Panel()->gameObject());
        driver.Step(1);
        // Undoes whatever the case arranged, all of it each time, so that no case depends on the
        // one before. The device ID stays in the store, so later cases open the panel without
        // registering again.
        server.Release();
        service.ClearFixed();
        NetworkController::LocalHost = server.BaseUrl();
        NetworkController::TimeoutSeconds = settings.timeoutSeconds;
    }
}

TEST_F(CloudScenario, ADeclinedQuestionSendsNothing) {
    StoreFixtureSave();
    OpenSubMenu();
    // A valid pass code, so that only the NO can be what stops the request.
    Type(std::string(SUB) + "PassField", "ab12");
    for (const char* button : {"UploadButton", "DownloadButton"}) {
        SCOPED_TRACE(button);
        Tap(std::string(SUB) + button);
        ASSERT_TRUE(Panel()->IsDialogOpen());
        Tap(NO);
        EXPECT_FALSE(Panel()->IsDialogOpen());
    }
    EXPECT_TRUE(Sent("DataUpload.php").empty());
    EXPECT_TRUE(Sent("DataDownload.php").empty());
    EXPECT_TRUE(engine::Prefs::HasKey(GameManager::SaveKey()));
}

TEST_F(CloudScenario, ASaveMovesToAnotherDeviceAndComesBackExactly) {
    const std::string original = StoreFixtureSave();
    OpenSubMenu();
    Upload("m0ve1t");
    ASSERT_EQ(Shown(), Text("UPLOADED"));
    // What the service received, kept to compare with what the second device ends up holding.
    const std::string sent = Field(Sent("DataUpload.php").at(0).body, "data");
    Tap(OK);
    world.Destroy(&Panel()->gameObject());
    driver.Step(1);

    // Another device: an empty store of its own, registered under its own ID.
    engine::Prefs::UseMemoryBackend();
    // A small save of its own, so that the test can tell whether a failed download touched it and
    // whether a good one replaced it.
    engine::Prefs::SetString(GameManager::SaveKey(), "{\"IsLoaded\":true,\"LocalizeNo\":1}");
    OpenSubMenu();
    ASSERT_EQ(engine::Prefs::GetString("UniqueID"), "device-2");

    // A wrong pass code finds nothing and leaves this device's save alone.
    // Typed by the player, dash and all.
    Panel()->IDField->SetText("");
    Type(std::string(SUB) + "IDField", "device-1");
    ASSERT_EQ(Panel()->IDField->text(), "device-1");
    // The service looks for "device-1/wrong", which was never stored, so it answers that nothing
    // was found.
    Type(std::string(SUB) + "PassField", "wrong");
    Tap(std::string(SUB) + "DownloadButton");
    ASSERT_EQ(Shown(), Text("CHECKDOWNLOAD"));
    Tap(YES);
    EXPECT_EQ(Shown(), Text("ERRORIDPASS"));
    EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey()), "{\"IsLoaded\":true,\"LocalizeNo\":1}");
    EXPECT_EQ(engine::Prefs::GetString("UniqueID"), "device-2");
    Tap(OK);

    // Only the pass code is replaced; the ID field still holds "device-1" from the failed try.
    Panel()->PassField->SetText("");
    Type(std::string(SUB) + "PassField", "m0ve1t");
    Tap(std::string(SUB) + "DownloadButton");
    Tap(YES);
    ASSERT_EQ(Shown(), Text("DATADOWNLOAD"));
    auto downloads = Sent("DataDownload.php");
    EXPECT_EQ(RequestedId(downloads.back().body), "device-1");
    // The run is back as it was sent, in memory and in the store, and this device now goes by its ID.
    EXPECT_EQ(manager->SaveText(), sent);
    EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey()), sent);
    GameRecord before, after;
    ASSERT_FALSE(engine::FromJson(original, before));
    ASSERT_FALSE(engine::FromJson(engine::Prefs::GetString(GameManager::SaveKey()), after));
    // The upload marks the save as loaded, so the flag is levelled on both sides and only the
    // contents of the run are compared.
    before.IsLoaded = after.IsLoaded = true;
    EXPECT_EQ(engine::ToJson(before), engine::ToJson(after));
    EXPECT_EQ(engine::Prefs::GetString("UniqueID"), "device-1");
    EXPECT_EQ(driver.ReadText(std::string(SUB) + "IDText/Text"), "device-1");
}

TEST_F(CloudScenario, DownloadRefusalsKeepTheSave) {
    struct Case {
        const char* name;
        const char* pass;
        const char* answer;
        std::function<std::string(const CloudScenario&)> expected;
    };
    // One character is enough to send a download, unlike an upload. In the unreadable case the
    // answer itself is valid JSON but the save inside it is not, so the failure comes at the
    // second reading. Its ID "z" must then not be taken over, which the check for "device-1"
    // shows. A null answer means that no fixed body is set for that case.
    const Case cases[] = {
        {"no pass code", "", nullptr, [](const CloudScenario& t) { return t.Text("ERRORPASSCORD"); }},
        {"no data", "x", R"({"statusCode":"200"})", [](const CloudScenario& t) { return t.Text("ERRORIDPASS"); }},
        {"refused", "x", R"({"statusCode":"500"})", [](const CloudScenario& t) { return t.Text("FAILEDDOWNLOAD", "500"); }},
        {"too many wrong pass codes", "x", R"({"statusCode":"300","result":{"id":"","data":"","interval":2}})",
         [](const CloudScenario& t) { return t.Text("WAITTIME", "2"); }},
        {"an unreadable save", "x", R"({"statusCode":"0","result":{"id":"z","data":"{\"IsLoaded\":[}"}})",
         [](const CloudScenario& t) { return t.Text("ERRORDATA"); }},
        {"an HTTP error", "x", nullptr, [](const CloudScenario& t) { return t.Text("ERRORCONNECT", "310"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string save = StoreFixtureSave();
        OpenSubMenu();
        if (c.answer) service.Fix("DataDownload.php", c.answer);
        // This answers every endpoint, so it comes after the panel has opened and registered. The
        // handler has to be set again at the end of the loop.
        if (std::string(c.name) == "an HTTP error") server.AnswerWith("{}", 404);
        Panel()->PassField->SetText("");
        if (*c.pass) Type(std::string(SUB) + "PassField", c.pass);
        Tap(std::string(SUB) + "DownloadButton");
        Tap(YES);
        EXPECT_EQ(Shown(), c.expected(*this));
        EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey()), save);
        EXPECT_EQ(engine::Prefs::GetString("UniqueID"), "device-1");
        Tap(OK);
        world.Destroy(&Panel()->gameObject());
        driver.Step(1);
        service.ClearFixed();
        server.SetHandler([this](const LoopbackServer::Request& r) { return service.Answer(r); });
    }
}

TEST_F(CloudScenario, AReportNeedsAMessageAndAnswersWithItsNumber) {
    StoreFixtureSave();
    OpenPanel();
    Tap(std::string(MAIN) + "ReportUploadButton");
    EXPECT_EQ(Shown(), Text("ERRORREPORT"));
    EXPECT_TRUE(Sent("ReportUpload.php").empty());
    Tap(OK);

    // The refusal above came from the empty message alone, with nothing sent. With a text in place
    // the same button sends the message together with the current save.
    Type(std::string(MAIN) + "MemoField", "The chest on floor 2 ate my gold");
    Tap(std::string(MAIN) + "ReportUploadButton");
    EXPECT_EQ(Shown(), Text("REPORTUPLOAD", "77"));
    auto reports = Sent("ReportUpload.php");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0].body, "memo"), "The chest on floor 2 ate my gold");
    EXPECT_EQ(Field(reports[0].body, "data"), manager->SaveText());
    Tap(OK);

    service.Fix("ReportUpload.php", R"({"statusCode":"300","result":{"interval":600}})");
    // The message is not typed again: it is still in the field after a report, or the panel would
    // ask for one instead of reaching the service.
    Tap(std::string(MAIN) + "ReportUploadButton");
    EXPECT_EQ(Shown(), Text("WAITTIME", "600"));
    Tap(OK);
    service.Fix("ReportUpload.php", R"({"statusCode":"9","result":{}})");
    Tap(std::string(MAIN) + "ReportUploadButton");
    EXPECT_EQ(Shown(), Text("FAILEDUPLOAD"));
}

TEST_F(CloudScenario, ADevelopmentBuildFetchesAReportAsThisDevicesSave) {
    StoreFixtureSave();
    OpenPanel();
    // TutorialNo of -1 is the mark by which the fetched save is recognised in memory below.
    const std::string reported = "{\"IsLoaded\":true,\"LocalizeNo\":1,\"TutorialNo\":-1}";
    service.Fix("ReportDownload.php",
                nlohmann::json{{"statusCode", "0"}, {"result", {{"id", "reporter-5"}, {"data", reported}}}}.dump());
    Type(std::string(MAIN) + "ReportDownload/ReportNo", "12");
    Tap(std::string(MAIN) + "ReportDownload/ReportDownloadButton");
    EXPECT_EQ(Shown(), Text("DATADOWNLOAD"));
    EXPECT_EQ(Field(Sent("ReportDownload.php").at(0).body, "no"), "12");
    EXPECT_EQ(GameManager::GameRecord()->TutorialNo, -1);
    // The ID that came with the report is taken over too, as with an ordinary download.
    EXPECT_EQ(engine::Prefs::GetString("UniqueID"), "reporter-5");
    Tap(OK);

    // A number that does not fit the request is refused before anything is sent.
    Panel()->ReportNo->SetText("99999999999");
    Tap(std::string(MAIN) + "ReportDownload/ReportDownloadButton");
    EXPECT_EQ(Shown(), Text("ERRORREPORTNO"));
    EXPECT_EQ(Sent("ReportDownload.php").size(), 1u);
}

TEST_F(CloudScenario, TheAutoplayBotNeverLeavesThePanelStuckAndNeverMovesTheSave) {
    StoreFixtureSave();
    OpenSubMenu();
    Type(std::string(SUB) + "PassField", "ab12");
    Tap(std::string(SUB) + "UploadButton");
    ASSERT_TRUE(Panel()->IsDialogOpen());
    // Starts at the riskiest spot, with the upload question open and a valid code typed, where a
    // YES would send the save away. Each move must find something to do, and the panel has to be
    // closed within ten of them.
    for (int i = 0; i < 10 && Panel(); ++i) {
        ASSERT_TRUE(PanelBots::Move());
        Settle();
    }
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(Sent("DataUpload.php").empty());
    EXPECT_TRUE(engine::Prefs::HasKey(GameManager::SaveKey()));
}

// The title with its cloud button and the panel's screens, in both languages; the pictures go to
// CLOUD_SHOTS_DIR when set (for looking at them), else to the test's temporary folder.
TEST_F(CloudScenario, ScreensInBothLanguages) {
    TempDir temp;
    auto shot = [&](const std::string& name) {
        // The window's middle band and its upper part are drawn, not left flat.
        testing::TakeAndCheckShot(driver, "CLOUD_SHOTS_DIR", temp, name,
                                  {{{80, 600, 560, 80}, 4}, {{80, 200, 560, 140}, 4}});
    };
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        SCOPED_TRACE(lang);
        // Set before the scene is loaded, so that the title is built in this language too.
        manager->SystemJapanese = japanese;
        world.LoadSceneImmediately("Title");
        driver.Step(2);
        shot("title_" + lang);
        OpenPanel();
        Panel()->MemoField->SetText(japanese ? "宝箱から出られない" : "Stuck in a chest");
        shot("cloud_" + lang + "_main");
        Tap(std::string(MAIN) + "CloudButton");
        shot("cloud_" + lang + "_sub");
        // Three characters are too few, so YES leads to an error message. That gives a message
        // screen to picture without needing a save or sending one.
        Type(std::string(SUB) + "PassField", "abc");
        Tap(std::string(SUB) + "UploadButton");
        shot("cloud_" + lang + "_question");
        Tap(YES);
        // Text() would give English in both rounds, so the text is looked up by language here.
        EXPECT_EQ(Shown(), GetLocalizeText(japanese, "ERRORPASSCORD"));
        shot("cloud_" + lang + "_message");
        Tap(OK);
        world.Destroy(&Panel()->gameObject());
        driver.Step(1);
    }
}

}  // namespace
}  // namespace game::scenario
