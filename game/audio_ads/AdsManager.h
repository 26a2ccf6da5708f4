#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/Ads.h"
#include "engine/core/Component.h"

namespace game {

/// The one place the game talks to the ads service: keeps an interstitial and a rewarded
/// advertisement loading in the background and shows them on request with the caller's callbacks.
class AdsManager : public engine::Component {
  public:
    static constexpr float RELOAD_TIME = 5.0f;

    /// The single live manager, or nullptr.
    static AdsManager* Instance() { return _instance; }

    /// Test mode uses the service's test units; true in a new manager.
    bool IsTest = true;

    bool IsInit() const { return _isInit; }
    bool IsReward() const { return _isReward; }
    float InterstitalLoadTimer() const { return _interstitialLoadTimer; }
    float RewardLoadTimer() const { return _rewardLoadTimer; }

    /// Initializes the service once, at boot.
    void StartAdsManager();
    /// Shows the rewarded advertisement; any callback may be null.
    void ShowAdmobReward(std::function<void()> opened, std::function<void()> successed,
                         std::function<void(int)> failed, std::function<void()> closed);
    /// Shows the interstitial; any callback may be null.
    void ShowAdmobInterstitial(std::function<void()> opened, std::function<void(int)> failed,
                               std::function<void()> closed);
    void RequestAdmobInterstitial(std::function<void()> loaded);
    void RequestAdmobReward(std::function<void()> loaded);
    void RequestBanner(const std::string& size, const std::string& position);
    bool IsLoadedRewadad() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::string InterstitialUnit() const;
    std::string RewardUnit() const;
    std::string BannerUnit() const;
    /// Runs `action` on the main thread at the next frame, unless this manager is gone by then.
    void OnMainThread(std::function<void()> action);

    static inline AdsManager* _instance = nullptr;
    bool _isDuplicate = false;
    bool _isInit = false;
    bool _isStarting = false;
    int _interstitialRequestNum = 0;
    int _rewardRequestNum = 0;
    bool _isInterstitial = false;
    bool _isReward = false;
    float _interstitialLoadTimer = 0;
    float _rewardLoadTimer = 0;
    std::shared_ptr<engine::ads::FullScreenAd> interstitial;
    std::shared_ptr<engine::ads::FullScreenAd> rewardedAd;
    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::function<void()> successed, opened, closed;
    std::function<void(int)> failed;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
