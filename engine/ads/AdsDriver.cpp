#include "engine/ads/AdsDriver.h"

#include "engine/ads/Ads.h"
#include "engine/core/Time.h"

namespace engine::ads {

void AdsDriver::Update() {
    MainThread::RunPending();
    // Advertisements run on wall time: a paused game does not freeze them.
    MobileAds::Tick(Time::unscaledDeltaTime());
}

}  // namespace engine::ads
