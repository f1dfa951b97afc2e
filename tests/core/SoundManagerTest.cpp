/*
 * Checks effects and music against a fake audio backend that records each started voice. Tests
 * call the manager, step frames of 1/60 s and then count voices or read their volume, so they
 * judge what is audible as well as the manager's own fields. Effects take sources from a pool of
 * 30, and a source may serve another sound once its voice has ended. Music has one current track,
 * and its fades move forward only as frames run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "core/SoundManager.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace {

// Voices end only when a test says so, so "all sources busy" can be set up.
class FakeAudio : public engine::IAudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
    };
    // Numbers start at 1 and are not reused, so an old number held by a source cannot refer to a
    // later voice.
    int Play(const std::string& clip, float volume, float, bool loop) override {
        voices[++next] = {clip, volume, loop};
        return next;
    }
    void Stop(int v) override { voices.erase(v); }
    void SetVolume(int v, float volume) override {
        // Without this check, the index operator would create an entry for a stopped voice and
        // IsPlaying would report it as playing.
        if (voices.count(v)) voices[v].volume = volume;
    }
    bool IsPlaying(int v) const override { return voices.count(v) > 0; }
    float ClipLength(const std::string&) override { return 1; }
    int Count(const std::string& clip) const {
        int n = 0;
        for (auto& [id, v] : voices) n += v.clip == clip;
        return n;
    }
    // Lets a sound finish by itself: the voices vanish without a Stop call, so the manager has to
    // notice through IsPlaying. erase returns the next position, which keeps the loop valid.
    void End(const std::string& clip) {
        for (auto it = voices.begin(); it != voices.end();) it = it->second.clip == clip ? voices.erase(it) : ++it;
    }
    std::map<int, Voice> voices;
    int next = 0;
};

class SoundManagerTest : public ::testing::Test {
protected:
    // Store, passphrases and backend are in place before a manager exists, because it reads its
    // options when it is created.
    void SetUp() override {
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
        SecurityPlayerPrefs::Configure("SoundTestCipherPassphrase0123456789abc", "soundtestsaltpassphrase0123456",
                                       {4, 4, 4, 4, 5, 5, 5, 5});
        audio = std::make_shared<FakeAudio>();
        engine::Audio::SetBackend(audio);
        engine::SceneManager::Register("sound-test", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("sound-test");
        app = std::make_unique<engine::App>();
    }
    void TearDown() override {
        // Goes first, followed by the engine's objects, so the backend and the store are still
        // there while those are torn down.
        app.reset();
        engine::App::ResetEngine();
        engine::Audio::SetBackend(nullptr);
        SecurityPlayerPrefs::ResetConfiguration();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    SoundManager* Make() {
        auto* sm = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        // Fixed names, so the tests that use this helper know which clips exist without looking at
        // the sound folder.
        sm->SetSoundList({"popup", "buy", "bomb", "intro_bgm", "play_bgm1", "play_bgm2", "clear_bgm"});
        return sm;
    }
    void Frames(int n) { app->RunFrames(n); }
    // A clip that is not playing gives -1. That also passes an upper-bound check, so only Count
    // tells a silent voice from a missing one.
    float VolumeOf(const std::string& clip) {
        for (auto& [id, v] : audio->voices)
            if (v.clip == clip) return v.volume;
        return -1;
    }
    std::shared_ptr<FakeAudio> audio;
    std::unique_ptr<engine::App> app;
};

}  // namespace

TEST_F(SoundManagerTest, CreationMakesThePoolAndReadsTheOptions) {
    // Written before the manager is created; a later change to the stored value would not show
    // that it is read at creation. The music option is left at its default, on.
    Keys::isEffect.Set(false);
    SoundManager* sm = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    EXPECT_TRUE(sm->isBGM);
    EXPECT_FALSE(sm->isEffect);
    ASSERT_EQ(sm->AudioObjs.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        // The spelling is part of what is checked: the objects carry exactly this name with their
        // index.
        EXPECT_EQ(sm->AudioObjs[i]->gameObject->name, "AuidoSource" + std::to_string(i));
        EXPECT_FALSE(sm->AudioObjs[i]->gameObject->activeSelf());
    }
    // the clip list is the sound folder
    for (const char* clip : {"intro_bgm", "play_bgm1", "play_bgm2", "clear_bgm"})
        EXPECT_TRUE(sm->Dic_Sound.count(clip)) << clip;
}

TEST_F(SoundManagerTest, OneStartPerSoundAndFrame) {
    SoundManager* sm = Make();
    sm->PlayEffect("popup");
    // The second request for a clip in the same frame is dropped, but the limit is per clip, so
    // buy still starts. After one frame popup may start again, and the count is 2 because the
    // first voice has not ended.
    sm->PlayEffect("popup");
    sm->PlayEffect("buy");
    EXPECT_EQ(audio->Count("popup"), 1);
    EXPECT_EQ(audio->Count("buy"), 1);
    Frames(1);
    sm->PlayEffect("popup");
    EXPECT_EQ(audio->Count("popup"), 2);
    EXPECT_TRUE(sm->AudioObjs[0]->gameObject->activeSelf());
}

TEST_F(SoundManagerTest, OptionsAndUnknownClips) {
    SoundManager* sm = Make();
    engine::LogCapture log;
    sm->PlayEffect("nope");
    sm->StopEffect("nope");
    // One message from each of the two calls: stopping an unknown clip is reported just like
    // playing one.
    EXPECT_EQ(log.Count("[SoundError]이펙트<nope> 를 찾지 못했습니다. 매니저를 확인해주세요"), 2u);
    sm->isEffect = false;
    sm->PlayEffect("popup");
    EXPECT_EQ(audio->Count("popup"), 0);
    sm->PlayBGM("intro_bgm", true, false, 0.5f);
    sm->isBGM = false;
    sm->PlayBGM("play_bgm1", true, false, 0.5f);
    EXPECT_EQ(sm->curBGM->Clip, "intro_bgm");  // music off leaves the current track as it was
    sm->isBGM = true;
    // Music is on again here, so the call gets as far as looking up the clip and reports it
    // missing.
    sm->PlayBGM("missing_bgm", true, false, 0.5f);
    EXPECT_EQ(log.Count("clip이 없습니다. clip 이름을 확인하세요!"), 1u);
}

TEST_F(SoundManagerTest, ExhaustedPool) {
    SoundManager* sm = Make();
    std::vector<std::string> names;
    // Thirty different names are needed because one clip starts only once per frame; repeating a
    // name would leave sources free.
    for (int i = 0; i < 30; ++i) names.push_back("c" + std::to_string(i));
    names.push_back("extra");
    names.push_back("loop");
    sm->SetSoundList(names);
    for (int i = 0; i < 30; ++i) sm->PlayEffect("c" + std::to_string(i), true);
    engine::LogCapture log;
    // With all 30 sources busy, a one-shot is dropped with a warning, while the loop requested
    // next gets an added source, making 31.
    sm->PlayEffect("extra");
    EXPECT_EQ(audio->Count("extra"), 0);
    EXPECT_EQ(log.Count("MaxSound 적습니다. 일부 Effect사운드가 출력되지 않았습니다."), 1u);
    sm->PlayEffect("loop", true);
    EXPECT_EQ(audio->Count("loop"), 1);
    ASSERT_EQ(sm->AudioObjs.size(), 31u);
    EXPECT_EQ(sm->AudioObjs[30]->gameObject->name, "MaxSoundOver");
    EXPECT_TRUE(sm->AudioObjs[30]->gameObject->activeSelf());
}

TEST_F(SoundManagerTest, StoppingASoundLeavesTheSoundThatReusedItsSource) {
    SoundManager* sm = Make();
    sm->PlayEffect("popup");
    engine::AudioSource* src = sm->Dic_Sound["popup"]->PlayAudio;
    audio->End("popup");  // the one-shot ended; its source is free again
    Frames(1);
    sm->PlayEffect("buy");
    // The test means something only if the source really was reused, hence the ASSERT.
    ASSERT_EQ(sm->Dic_Sound["buy"]->PlayAudio, src);
    // The popup entry may still point at the shared source. Stopping by source alone would silence
    // buy, so the manager must check whose sound is on it.
    sm->StopEffect("popup");
    EXPECT_EQ(audio->Count("buy"), 1);
    sm->StopEffect("bomb");  // never played: nothing to stop
    sm->StopEffect("buy");
    EXPECT_EQ(audio->Count("buy"), 0);
}

TEST_F(SoundManagerTest, AutoCancelStopsItsOwnLoopOnly) {
    SoundManager* sm = Make();
    bool keep = true;
    // The last argument is a condition that is asked again as frames pass; the loop plays on while
    // it returns true. It captures keep by reference, so the test can end the loop from outside.
    sm->PlayEffect("bomb", true, 1, [&] { return keep; });
    Frames(3);
    EXPECT_EQ(audio->Count("bomb"), 1);
    keep = false;
    Frames(1);
    EXPECT_EQ(audio->Count("bomb"), 0);

    // a loop stopped early, its source reused: the later cancel leaves the new sound alone
    keep = true;
    sm->PlayEffect("bomb", true, 1, [&] { return keep; });
    sm->StopEffect("bomb");
    Frames(1);
    sm->PlayEffect("buy");
    // The condition of the stopped bomb loop turns false only now. A watcher still acting on the
    // old source would cut off buy.
    keep = false;
    Frames(2);
    EXPECT_EQ(audio->Count("buy"), 1);
}

TEST_F(SoundManagerTest, FadeInTimeline) {
    SoundManager* sm = Make();
    sm->PlayBGM("intro_bgm", true, true, 0.5f);
    // With a fade, the call itself starts nothing; the first frame does.
    EXPECT_EQ(audio->Count("intro_bgm"), 0);
    Frames(1);  // 1/60 s >= 0.01 s: started at volume 0
    EXPECT_EQ(audio->Count("intro_bgm"), 1);
    EXPECT_TRUE(sm->isBGMPlaying);
    EXPECT_EQ(sm->curBGM->Clip, "intro_bgm");
    EXPECT_LT(VolumeOf("intro_bgm"), 0.05f);
    Frames(30);  // 0.52 s after the call (31 frames = 0.517 s is just short)
    EXPECT_LT(VolumeOf("intro_bgm"), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(VolumeOf("intro_bgm"), 0.5f);
    EXPECT_FALSE(sm->IsFading());
    // the same track again changes nothing, not even its volume
    audio->SetVolume(audio->voices.begin()->first, 0.3f);
    sm->PlayBGM("intro_bgm", true, true, 0.5f);
    Frames(40);
    EXPECT_FLOAT_EQ(VolumeOf("intro_bgm"), 0.3f);
    EXPECT_EQ(audio->Count("intro_bgm"), 1);
}

TEST_F(SoundManagerTest, CrossFadeAndStop) {
    SoundManager* sm = Make();
    sm->PlayBGM("intro_bgm", true, false, 0.5f);
    sm->PlayBGM("play_bgm1", true, true, 0.5f);
    Frames(29);  // 0.483 s: the old track fades
    EXPECT_EQ(audio->Count("intro_bgm"), 1);
    EXPECT_LT(VolumeOf("intro_bgm"), 0.05f);
    EXPECT_EQ(audio->Count("play_bgm1"), 0);
    Frames(2);  // 0.517 s: old stopped at 0.5, new started at 0.51
    EXPECT_EQ(audio->Count("intro_bgm"), 0);
    EXPECT_EQ(audio->Count("play_bgm1"), 1);
    // Now 71 frames or 1.18 s after the change: the new track started at 0.51 s and needs 0.5 s to
    // reach full volume.
    Frames(40);
    EXPECT_FLOAT_EQ(VolumeOf("play_bgm1"), 0.5f);

    sm->StopBGM(true, 0.5f);
    // The flag drops at the call, while curBGM keeps the track until the fade-out has finished.
    EXPECT_FALSE(sm->isBGMPlaying);
    Frames(29);
    EXPECT_EQ(sm->curBGM->Clip, "play_bgm1");
    Frames(2);
    EXPECT_EQ(sm->curBGM, nullptr);
    EXPECT_TRUE(audio->voices.empty());
}

TEST_F(SoundManagerTest, AMusicChangeDuringAFadeLeavesOneTrack) {
    // change at several points of a running cross-fade: before, at and after the new start
    for (int framesBetween : {3, 20, 31, 33, 45}) {
        SoundManager* sm = Make();
        sm->PlayBGM("intro_bgm", true, false, 0.5f);
        sm->PlayBGM("play_bgm1", true, true, 0.5f);
        Frames(framesBetween);
        sm->PlayBGM("clear_bgm", true, true, 0.5f);
        // Two seconds, well beyond a full fade-out and fade-in of about 1 s, so a leftover fade
        // would have had time to start or revive another track.
        Frames(120);
        EXPECT_EQ(audio->voices.size(), 1u) << framesBetween;
        EXPECT_EQ(audio->Count("clear_bgm"), 1) << framesBetween;
        EXPECT_EQ(sm->curBGM->Clip, "clear_bgm");
        EXPECT_FLOAT_EQ(VolumeOf("clear_bgm"), 0.5f);
        sm->StopBGM(false);
        // Each round makes its own manager. Destruction waits for the next frame, and the record
        // is cleared after it so that the next round counts from zero.
        engine::GameObject::Destroy(sm->gameObject);
        Frames(1);
        audio->voices.clear();
    }
    // a stop during a fade-in leaves nothing playing
    SoundManager* sm = Make();
    sm->PlayBGM("intro_bgm", true, true, 0.5f);
    // No frame has run since the fade-in was requested, so its start is still pending and must be
    // cancelled; otherwise the track would begin after the stop.
    sm->StopBGM(true, 0.5f);
    Frames(60);
    EXPECT_TRUE(audio->voices.empty());
}
