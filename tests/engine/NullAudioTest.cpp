/*
 * Checks sound playback through a null backend: clip lengths come from small files written for the
 * tests, and playback is timed by the frames the App steps. The fixture points the data directory
 * at a temporary folder, installs the backend and puts one AudioSource in an empty scene. Tests
 * drive the source, step the App, then ask the source and the backend what is playing. The data
 * directory and the backend are global, so TearDown has to put them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>
#include <unistd.h>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/AudioClipInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NullAudioBackend.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Appends v low byte first, the order both WAV and Ogg use: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}

// a silent mono 16-bit WAV of the given length, with an extra chunk before the data
void WriteWav(const std::string& path, int rate, float seconds) {
    uint32_t data = (uint32_t)(rate * seconds) * 2;
    std::vector<unsigned char> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8 byte header: 36 covers the WAVE tag, the fmt chunk and
    // the data header, 12 the LIST chunk. For 0.5 s at 22050 Hz, data is 11025 samples * 2 = 22050
    // bytes.
    Put32(b, 36 + 12 + data);
    tag("WAVE");
    tag("fmt ");
    Put32(b, 16);
    b.insert(b.end(), {1, 0, 1, 0});
    Put32(b, (uint32_t)rate);
    Put32(b, (uint32_t)rate * 2);
    b.insert(b.end(), {2, 0, 16, 0});
    tag("LIST");
    Put32(b, 4);
    tag("INFO");
    tag("data");
    Put32(b, data);
    b.resize(b.size() + data);
    std::ofstream(path, std::ios::binary).write((const char*)b.data(), (std::streamsize)b.size());
}

class NullAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("quillaby-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Sound");
        WriteWav((dir / "Sound/beep.wav").string(), 22050, 0.5f);
        Resources::SetDataDir(dir.string());
        backend = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(backend);
        App::ResetEngine();
        SceneManager::Register("audio-test", [](Scene&) {});
        SceneManager::LoadSceneNow("audio-test");
        source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        App::ResetEngine();
        Audio::SetBackend(nullptr);
        Resources::SetDataDir(QUILLABY_DATA_DIR);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::shared_ptr<NullAudioBackend> backend;
    AudioSource* source = nullptr;
    App app;
};

TEST_F(NullAudioTest, ClipLengthsComeFromTheFileHeaders) {
    EXPECT_NEAR(backend->ClipLength("beep"), 0.5f, 1e-4);
    // an Ogg Vorbis stream: rate in the first header, samples in the last page's granule
    std::vector<unsigned char> ogg{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    // An Ogg page header takes 27 bytes plus its segment table, one byte here, so the Vorbis
    // packet starts at offset 28.
    ogg.resize(28, 0);
    ogg.push_back(1);
    for (char c : std::string("vorbis")) ogg.push_back((unsigned char)c);
    Put32(ogg, 0);
    ogg.push_back(2);
    Put32(ogg, 44100);
    ogg.resize(200, 0);
    std::vector<unsigned char> last{'O', 'g', 'g', 'S', 0, 4};
    // 132300 samples at 44100 Hz make the 3 s expected below.
    uint64_t granule = 44100 * 3;
    for (int i = 0; i < 8; ++i) last.push_back((unsigned char)(granule >> (8 * i)));
    last.resize(40, 0);
    ogg.insert(ogg.end(), last.begin(), last.end());
    std::ofstream(dir / "Sound/song.ogg", std::ios::binary).write((const char*)ogg.data(), (std::streamsize)ogg.size());
    EXPECT_NEAR(backend->ClipLength("song"), 3, 1e-4);
    std::ofstream(dir / "Sound/junk.wav") << "not a wave";
    EXPECT_EQ(AudioClipInfo::LengthOfFile((dir / "Sound/junk.wav").string()), -1);
}

TEST_F(NullAudioTest, ASourcePlaysForItsClipsLengthOnTheTickClock) {
    source->clip = "beep";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    app.RunFrames(29);  // 0.483 s
    EXPECT_TRUE(source->isPlaying());
    // The 0.5 s clip is 30 frames of 1/60 s; the checks at 29 and 31 stand on either side of that
    // boundary.
    app.RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    source->pitch = 2;  // twice as fast, half as long
    source->Play();
    app.RunFrames(16);
    EXPECT_FALSE(source->isPlaying());
    source->pitch = 1;
    source->loop = true;
    source->Play();
    app.RunFrames(600);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot("beep", 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // Three Play calls and one PlayOneShot: starts are counted, not the repeats of the loop.
    EXPECT_EQ(backend->playCount("beep"), 4);
}

TEST_F(NullAudioTest, FadesAndDeactivationStopTheSound) {
    source->clip = "beep";
    // The clip is as long as the fade, so without looping its own end could stop the sound and
    // hide a fade that failed to.
    source->loop = true;
    source->Play();
    source->FadeTo(0, 0.5f, true);
    app.RunFrames(15);
    EXPECT_NEAR(source->volume, 0.5f, 0.02f);
    EXPECT_NEAR(backend->Find(source->voice())->volume, source->volume, 1e-6);
    app.RunFrames(16);
    EXPECT_EQ(source->volume, 0);
    EXPECT_FALSE(source->isPlaying());
    source->SetVolume(1);
    source->Play();
    source->gameObject->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->playingCount(), 0);
}

TEST_F(NullAudioTest, AMissingClipLogsOnceAndPlaysNothing) {
    LogCapture log;
    source->clip = "nothing_here";
    for (int i = 0; i < 3; ++i) source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voice(), 0);
    EXPECT_EQ(log.Count("nothing_here"), 1u);
}

// A source with no fade leaves the Update pass and a fade brings it back: one left idle for a
// while fades exactly as one made just before the fade.
TEST_F(NullAudioTest, ASourceIdleForAWhileFadesAsAFreshOne) {
    source->clip = "beep";
    source->loop = true;
    source->Play();
    app.RunFrames(30);
    auto* fresh = GameObject::Create("Fresh")->AddComponent<AudioSource>();
    fresh->clip = "beep";
    fresh->loop = true;
    fresh->Play();
    // Both fades begin before the same step and last 24 frames (0.4 s), so the 30 steps below also
    // cover the frames after the end.
    for (AudioSource* s : {source, fresh}) s->FadeTo(0.2f, 0.4f, false);
    for (int i = 0; i < 30; ++i) {
        app.Step();
        ASSERT_EQ(source->volume, fresh->volume) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    EXPECT_FALSE(source->isFading());
    app.RunFrames(5);
    // This fade goes up, from 0.2 to 1, and still ends the sound: the stop flag acts when the fade
    // finishes, not on silence. 0.1 s is 6 frames, so 7 are enough.
    source->FadeTo(1, 0.1f, true);
    app.RunFrames(7);
    EXPECT_FALSE(source->isPlaying());  // the second fade, after another idle stretch, stopped it
}

}  // namespace
