/*
 * Drives the advertisement manager through simulated time and checks the callbacks it makes, the
 * lines it logs and its state flags. The fixture owns a World whose clock moves only when a test
 * steps it, so loads, countdowns and retries need no real waiting. Callbacks are written into one
 * list in the order they arrive, which lets a test check order and absence together. The
 * advertisement service and its settings are shared by the whole process, so they are reset before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Platform.h"
#include "game/audio_ads/AdsManager.h"

using namespace engine;
using game::AdsManager;

namespace {

// Closes the advertisement whenever the test says so, as a player tapping the close button.
class ManualPresenter : public ads::AdPresenter {
  public:
    // Keeps the session without acting on it, so the advertisement stays open until a test calls
    // session.close.
    void Present(const Session& s) override { session = s; }
    void Dismiss() override { dismissed = true; }
    Session session;
    bool dismissed = false;
};

class AdsManagerTest : public ::testing::Test {
  protected:
    // The service, the network override and the log listener are in place before the manager is
    // created, so it starts from a known state and its first messages are caught.
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        ads::MobileAds::Reset();
        Platform::SetInternetReachableOverride(true);
        _token = Debug::AddListener(
            [this](const std::string& m, const std::string&, LogType) { log.push_back(m); });
        manager = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    void TearDown() override {
        // The listener writes into log through this fixture. Members are destroyed in reverse
        // order, log before world, so the listener must be gone before anything can be logged
        // while the world is taken down.
        Debug::RemoveListener(_token);
        Debug::SetConsoleEnabled(true);
        // An empty value lifts the override instead of forcing another answer.
        Platform::SetInternetReachableOverride(std::nullopt);
        ads::MobileAds::Reset();
    }
    // Compares whole lines, so 'Reward requested(1).' is not found inside a longer message.
    bool Logged(const std::string& line) const { return std::count(log.begin(), log.end(), line) > 0; }
    int CountLogged(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // Initializes and lets both advertisements finish loading.
    void BootAndLoad() {
        manager->StartAdsManager();
        // Simulated seconds, enough for initialization and both loads. The start-up test shows the
        // two stages apart.
        world.RunFor(1.6);
        ASSERT_TRUE(manager->IsInit());
        ASSERT_TRUE(manager->IsLoadedRewadad());
    }

    World world;
    AdsManager* manager = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> calls;
    int _token = 0;

    std::function<void()> Note(const std::string& what) {
        // The text is copied into the callback, because the callback runs long after the argument
        // is gone.
        return [this, what] { calls.push_back(what); };
    }
    std::function<void(int)> NoteFailed() {
        return [this](int code) { calls.push_back("failed " + std::to_string(code)); };
    }
};

TEST_F(AdsManagerTest, ShowingBeforeAnythingLoadedFailsAtOnceWithMinusOne) {
    manager->ShowAdmobReward(Note("opened"), Note("successed"), NoteFailed(), Note("closed"));
    // Checked with no frame in between, so the failure must arrive during the call itself. The
    // list also shows that neither 'opened' nor 'closed' is called.
    EXPECT_EQ(calls, (std::vector<std::string>{"failed -1"}));
    EXPECT_TRUE(Logged("Reward is not ready yet."));
    EXPECT_FALSE(manager->IsReward());
    manager->ShowAdmobInterstitial(nullptr, nullptr, nullptr);  // null callbacks are skipped
    EXPECT_TRUE(Logged("Interstitial is not ready yet."));
}

TEST_F(AdsManagerTest, StartUpLogsAndRequestsCountFromOne) {
    manager->StartAdsManager();
    manager->StartAdsManager();  // a second start does nothing
    // Counted rather than just looked for, since a second start that did run would log the line
    // again.
    EXPECT_EQ(CountLogged("Start Ads."), 1);
    EXPECT_TRUE(Logged("Ads is TestMode"));
    EXPECT_TRUE(Logged("ATT状態 = 3"));
    EXPECT_FALSE(manager->IsInit());
    // Initialization finishes in later frames, not inside StartAdsManager, and the first requests
    // follow it.
    world.RunFor(0.5);
    EXPECT_TRUE(manager->IsInit());
    EXPECT_TRUE(Logged("Interstitial requested(1)."));
    EXPECT_TRUE(Logged("Reward requested(1)."));
    EXPECT_TRUE(manager->IsReward());  // loading counts as busy
    // The two flags differ on purpose here: IsReward is already true while the advertisement
    // loads, IsLoadedRewadad only once it can be shown.
    EXPECT_FALSE(manager->IsLoadedRewadad());
    world.RunFor(1.2);
    EXPECT_TRUE(Logged("Reward loaded."));
    EXPECT_TRUE(Logged("Interstitial loaded."));
    EXPECT_FALSE(Logged("Reward requested(2)."));  // nothing more while one is loaded
}

TEST_F(AdsManagerTest, RewardedAdWatchedToTheEndOpensRewardsAndCloses) {
    BootAndLoad();
    manager->ShowAdmobReward(Note("opened"), Note("successed"), NoteFailed(), Note("closed"));
    EXPECT_TRUE(Logged("Reward started."));
    // The extra tenth of a second leaves frames for the close to be handled after the countdown
    // has run out.
    world.RunFor(ads::MobileAds::Settings().countdown + 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "successed", "closed"}));
    EXPECT_TRUE(Logged("Reward successed."));
    EXPECT_TRUE(Logged("Reward closed."));
}

TEST_F(AdsManagerTest, RewardFlagIsFalseAfterCloseUntilTheNextRequest) {
    BootAndLoad();
    manager->ShowAdmobReward(nullptr, nullptr, nullptr, nullptr);
    // Step until the close has been handled.
    for (int i = 0; i < 600 && !Logged("Reward closed."); ++i) world.Step(1);
    ASSERT_TRUE(Logged("Reward closed."));
    // True only in the frame that handled the close. That is why the loop goes one frame at a
    // time: a longer run would pass into the next request, where the flag is true again.
    EXPECT_FALSE(manager->IsReward());
    // The reload timer ran out long ago, so the next frame asks for a new one.
    world.Step(1);
    EXPECT_TRUE(Logged("Reward requested(2)."));
    EXPECT_TRUE(manager->IsReward());
}

TEST_F(AdsManagerTest, ClosedBeforeTheRewardCallsOpenedAndClosedOnly) {
    auto presenter = std::make_shared<ManualPresenter>();
    // Set in the test because SetUp's reset comes first. The test keeps its own shared pointer so
    // it can read the session and the dismissed flag later.
    ads::MobileAds::SetPresenter(presenter);
    BootAndLoad();
    manager->ShowAdmobReward(Note("opened"), Note("successed"), NoteFailed(), Note("closed"));
    // One second is too short to earn the reward, so 'successed' must be missing from the list.
    world.RunFor(1.0);
    ASSERT_TRUE(presenter->session.close);
    presenter->session.close();
    // Gives the manager a few frames to deal with the close before the callbacks are compared.
    world.RunFor(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_TRUE(presenter->dismissed);
}

TEST_F(AdsManagerTest, OfflineNothingIsRequestedAndTimersStand) {
    Platform::SetInternetReachableOverride(false);
    manager->StartAdsManager();
    world.RunFor(3.0);
    EXPECT_FALSE(Logged("Reward requested(1)."));
    EXPECT_FALSE(Logged("Interstitial requested(1)."));
    // The timer must not run down or build up while offline, so three seconds leave it at exactly
    // zero.
    EXPECT_EQ(manager->RewardLoadTimer(), 0.0f);
}

TEST_F(AdsManagerTest, FailedLoadRetriesAfterFiveSeconds) {
    // Set before the start, so that the very first load already fails.
    ads::MobileAds::Settings().failLoads = true;
    manager->StartAdsManager();
    world.RunFor(1.6);
    EXPECT_TRUE(Logged("Reward failed to load."));
    EXPECT_TRUE(Logged(std::to_string(ads::Simulation::LOAD_ERROR_CODE) + ":No advertisement to show."));
    EXPECT_FALSE(manager->IsReward());
    // A failed load clears the busy flag at once, but the next request still waits for the timer.
    EXPECT_FALSE(Logged("Reward requested(2)."));
    // This makes 5.6 seconds in all. The first request goes out within the first half second, so
    // its five seconds are over by now.
    world.RunFor(4.0);  // five seconds after the first request
    EXPECT_TRUE(Logged("Reward requested(2)."));
}

TEST_F(AdsManagerTest, FailedShowReportsTheServiceCode) {
    BootAndLoad();
    // Switched on only after loading, so an advertisement is ready and the failure comes from
    // showing it. The code is then the service's own, not the manager's -1.
    ads::MobileAds::Settings().failShows = true;
    manager->ShowAdmobInterstitial(Note("opened"), NoteFailed(), Note("closed"));
    world.Step(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"failed " + std::to_string(ads::Simulation::SHOW_ERROR_CODE)}));
    EXPECT_TRUE(Logged("Interstitial failed to show."));
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    auto* second = GameObject::Create("AdsManager2")->AddComponent<AdsManager>();
    (void)second;
    // The second manager needs a frame to remove itself. Its pointer is not used after this, since
    // the object is gone.
    world.Step(1);
    EXPECT_EQ(AdsManager::Instance(), manager);
    EXPECT_EQ(GameObject::Find("AdsManager2"), nullptr);
    EXPECT_NE(GameObject::Find("AdsManager"), nullptr);
}

}  // namespace
