#pragma once
// The game scene past its start-up with the ad stand-in filling every load, the consent
// step done: a rewarded video and an interstitial are loaded.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AdStandIn.h"
#include "platform/AnalyticsSdk.h"
#include "platform/AttributionSdk.h"
#include "services/ads/UnifiedAdManager.h"
#include "tests/ui/PopupTest.h"

// counts the pause and resume the game's behaviours hear
struct PauseProbe : engine::Behaviour {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class AdFixture : public PopupTest {
protected:
    void BeforeLoad() override {
        AdStandIn::SetFill("always");
        AdStandIn::SetCountdowns(5, 15);
        AnalyticsSdk::SetRecorder([this](const AnalyticsSdk::Record& r) { events.push_back(r); });
        AttributionSdk::SetRecorder([this](const std::string& t) { tokens.push_back(t); });
    }
    void SetUp() override {
        PopupTest::SetUp();
        ads = UnifiedAdManager::instance;
        ASSERT_TRUE(ads);
        ASSERT_TRUE(StepUntil([&] { return ads->RewardAdReady() && ads->InterstitialLoaded(); }, 120));
        probe = engine::GameObject::Create("PauseProbe")->AddComponent<PauseProbe>();
        events.clear();
        tokens.clear();
    }
    void TearDown() override {
        AnalyticsSdk::SetRecorder(nullptr);
        AttributionSdk::SetRecorder(nullptr);
        PopupTest::TearDown();
    }
    void Seconds(float s) { Step((int64_t)(s * 60 + 0.5f)); }
    // the stand-in's close button, pressed as a player would
    void PressClose() {
        auto* root = engine::GameObject::Find("PlatformStandIns");
        ASSERT_TRUE(root);
        auto* close = root->transform()->Find("AdOverlay/FullScreenAd/Close");
        ASSERT_TRUE(close);
        Tap(close->gameObject);
    }
    std::vector<std::string> AdLocations() {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.parameter.rfind("ADLocation_", 0) == 0) out.push_back(e.name + " " + e.parameter);
        return out;
    }

    UnifiedAdManager* ads = nullptr;
    PauseProbe* probe = nullptr;
    std::vector<AnalyticsSdk::Record> events;
    std::vector<std::string> tokens;
};
