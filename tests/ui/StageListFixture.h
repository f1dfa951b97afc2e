#pragma once
// The real game scene booted to the world map with a stored progress, pointer input and a
// sound backend that notes what played when.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/NullAudioBackend.h"
#include "engine/ScriptedInput.h"
#include "engine/Time.h"
#include "engine/UIPanel.h"
#include "tests/game/GameTest.h"
#include "ui/screens/DirectPlayUI.h"
#include "ui/screens/StageItem.h"
#include "ui/screens/StageItemLien.h"
#include "ui/screens/StageItemManager.h"

class RecordingAudio : public engine::NullAudioBackend {
public:
    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        plays.push_back({clip, engine::Time::frameCount});
        return NullAudioBackend::Play(clip, volume, pitch, loop);
    }
    std::vector<int64_t> FramesOf(const std::string& clip) const {
        std::vector<int64_t> out;
        for (auto& [c, f] : plays)
            if (c == clip) out.push_back(f);
        return out;
    }
    std::vector<std::pair<std::string, int64_t>> plays;
};

class StageListFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Attach();
    }
    void TearDown() override {
        engine::Audio::SetBackend(nullptr);
        engine::Input::Reset();
        GameTest::TearDown();
    }
    void Attach() {
        engine::Input::Reset();
        engine::Input::Attach(app);
        audio = std::make_shared<RecordingAudio>();
        engine::Audio::SetBackend(audio);
    }
    // a new run of the game on the same saved data
    void Restart() {
        engine::App::ResetEngine();
        engine::Random::InitState(1);
        GameScenes::RegisterAll();
        Attach();
    }

    // a returning player with `cleared` stages and the best stars of some of them
    static void Save(int cleared, const std::map<int, int>& stars = {}, int myStar = -1) {
        Keys::GamePalyFirst.Set(false);
        Keys::GamePlayAgreement.Set(true);
        Keys::CurrentStage.Set(cleared);
        int sum = 0;
        for (auto [stage, n] : stars) {
            SSD r;
            r.BestStartCnt = n;
            Keys::SSD(stage).Set(GameData::SSDToJson(r));
            sum += n;
        }
        Keys::MyStar.Set(myStar >= 0 ? myStar : sum);
    }

    // boots to the map and waits until the marker stands on its button
    void BootToMap() {
        LoadGame();
        ASSERT_TRUE(StepUntil(
            [&] {
                auto* l = StageItemManager::Instance;
                return gm() && gm()->startupDone() && GameManager::EqualCurrentGameState(GAMESTATE::WorldMap) && l &&
                       l->m_MyCharacter->activeInHierarchy();
            },
            300));
        Step();
    }

    static GameManager* gm() { return GameManager::Instance; }
    static StageItemManager* list() { return StageItemManager::Instance; }
    static StageItem* Button(int stage) { return list()->FindStageToStageIndex(stage); }
    static int StarsShown(StageItem* b) {
        int n = 0;
        for (auto* s : b->m_Stars) n += s->activeSelf();
        return n;
    }
    // the world rectangle the list shows
    static engine::Rect ListClip() {
        engine::Rect r;
        list()->m_SpringPnael->WorldClipRect(r);
        return r;
    }
    static bool InView(StageItem* b) {
        engine::Vector3 p = b->transform()->position();
        return b->gameObject->activeInHierarchy() && ListClip().Contains({p.x, p.y});
    }
    void Tap(engine::GameObject* g) {
        engine::ScriptedInput::Tap(engine::ScriptedInput::ScreenPointOf(g));
        Step();
    }
    // what the result popup leaves behind for the map after a clear of `stage`
    void Cleared(int stage, int stars, bool firstClear, bool viaNextStage) {
        SSD r = gm()->m_GameData.SSD_GetData(stage);
        r.BestStartCnt = std::max(r.BestStartCnt, stars);
        Keys::SSD(stage).Set(GameData::SSDToJson(r));
        gm()->m_GameData.SetBestStarCount(stage, stars, false);
        list()->nowplaystage = stage - 1;
        list()->rewardstar = stars;
        gm()->newstageclear = firstClear;
        StageItem::isNextPlayButtonClick = viaNextStage;
    }

    std::shared_ptr<RecordingAudio> audio;
};
