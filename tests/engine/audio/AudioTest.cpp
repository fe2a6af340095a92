#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavWriter.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavFile.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The mixer's own output, without a device: what the speakers would get.
class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        m_audio = &engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false, .mixesOnCall = true});
    }

    engine::AudioSystem& audio() { return *m_audio; }

    /// The loudest sample of the next `frames` frames of the mix.
    float loudness(int frames = 256) {
        // Two floats per frame, left and right, hence twice the frame count.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        // Mixing consumes what it returns: the next call continues where this one ended, so two
        // calls of 480 frames hear the first and then the second 10 ms.
        m_audio->mix(out.data(), frames);
        float peak = 0.0f;
        for (float s : out)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }

    // A flat wave has its peak in whatever block is read, so loudness does not depend on where
    // playback stands. The length is seconds times 48000: 0.1 s gives 4800 samples.
    static engine::AudioClipRef constant(float level, double seconds) {
        return engine::AudioClip::create(
            "Constant", std::vector<float>(static_cast<std::size_t>(seconds * 48000), level), 48000);
    }

private:
    engine::AudioSystem* m_audio = nullptr;
};

TEST_F(AudioTest, LoudnessIsVolumeTimesMixerGroupsTimesTheGlobalVolume) {
    auto mixer = engine::AudioMixer::create("Main");
    auto music = mixer->addGroup("Music");
    // Gives the group's volume a name through which setFloat and getFloat reach it, in decibels.
    mixer->exposeVolume("MusicVolume", music);
    loadFixture([&](engine::Scene& scene) {
        auto& source = scene.createObject("Radio").addComponent<engine::AudioSource>();
        source.clip = constant(0.8f, 10.0);
        // Looped so that the sound cannot run out, however many cases are added.
        source.loop = true;
        source.outputAudioMixerGroup = music;
    });
    auto* source = engine::GameObject::find("Radio")->getComponent<engine::AudioSource>();
    struct Case {
        float volume;
        float musicDb;
        float masterDb;
        float global;
        bool mute;
        float expected;
    };
    // Decibels become a factor of 10^(dB/20), so -6.0206 dB halves the level. With music and
    // master both there, 0.8 * 0.5 * 0.5 = 0.2. At -80 dB the factor is 0.0001, which leaves at
    // most 0.00008, inside the tolerance around zero.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 1.0f, false, 0.8f},     {0.5f, 0.0f, 0.0f, 1.0f, false, 0.4f},
        {1.0f, -6.0206f, 0.0f, 1.0f, false, 0.4f}, {1.0f, -6.0206f, -6.0206f, 1.0f, false, 0.2f},
        {1.0f, 0.0f, 0.0f, 0.25f, false, 0.2f},    {1.0f, -80.0f, 0.0f, 1.0f, false, 0.0f},
        {1.0f, 0.0f, 0.0f, 1.0f, true, 0.0f},      {1.0f, 0.0f, 0.0f, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        source->volume = c.volume;
        source->mute = c.mute;
        ASSERT_TRUE(mixer->setFloat("MusicVolume", c.musicDb));
        mixer->master()->setVolumeDb(c.masterDb);
        engine::AudioListener::setVolume(c.global);
        frame();
        EXPECT_NEAR(loudness(), c.expected, 1e-3f)
            << c.volume << " " << c.musicDb << " " << c.masterDb << " " << c.global;
    }
    // Starts at a value other than the expected one, so the check below proves that getFloat wrote
    // to it. The last case left the music at 0 dB.
    float read = 1.0f;
    EXPECT_TRUE(mixer->getFloat("MusicVolume", read));
    EXPECT_FLOAT_EQ(read, 0.0f);
    EXPECT_FALSE(mixer->setFloat("EffectsVolume", 0.0f));
    EXPECT_TRUE(log().contains("Audio mixer 'Main' has no exposed parameter 'EffectsVolume'",
                               engine::LogLevel::Warning));
}

TEST_F(AudioTest, ASoundPlaysToItsEndOnceOrForeverWhenLooped) {
    loadFixture([](engine::Scene& scene) {
        auto& once = scene.createObject("Once").addComponent<engine::AudioSource>();
        once.clip = constant(0.5f, 0.1);
        once.playOnAwake = false;
        auto& looped = scene.createObject("Loop").addComponent<engine::AudioSource>();
        looped.clip = constant(0.5f, 0.1);
        looped.loop = true;
        // At double pitch the 0.1 s clip is through in 0.05 s.
        looped.pitch = 2.0f;
    });
    auto* once = engine::GameObject::find("Once")->getComponent<engine::AudioSource>();
    auto* looped = engine::GameObject::find("Loop")->getComponent<engine::AudioSource>();
    EXPECT_FALSE(once->isPlaying()) << "not played on creation";
    EXPECT_TRUE(looped->isPlaying()) << "played on creation";
    once->play();
    // 0.06 s in all: short of the 0.1 s clip, while the looped one has covered 0.12 s of sound and
    // stands at 0.12 - 0.1 = 0.02.
    frames(3, 0.02);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(looped->time(), 0.02, 1e-9) << "0.06 s at twice the speed, wrapped once";
    frames(3, 0.02);
    EXPECT_FALSE(once->isPlaying()) << "a tenth of a second is over";
    EXPECT_TRUE(looped->isPlaying());
    // A voice that reached its end is given back without a call to stop; the looped one remains.
    EXPECT_EQ(audio().voiceCount(), 1u);

    looped->stop();
    // The voice count is read after a frame, which gives the engine a chance to drop the stopped
    // voice.
    frame();
    EXPECT_EQ(audio().voiceCount(), 0u);
    EXPECT_FLOAT_EQ(loudness(), 0.0f);
}

TEST_F(AudioTest, PlayingAgainStartsFromTheBeginningAndADestroyedSourceFallsSilent) {
    loadFixture([](engine::Scene& scene) {
        // Loud for the first 10 ms, then quiet.
        std::vector<float> samples(4800, 0.1f);
        // 480 samples at 48000 Hz are 10 ms, the same as one loudness(480) block. The first block
        // therefore hears just the loud part and the second just the quiet part, which tells a
        // restart from a continuation.
        std::fill(samples.begin(), samples.begin() + 480, 0.9f);
        auto& horn = scene.createObject("Horn").addComponent<engine::AudioSource>();
        horn.clip = engine::AudioClip::create("Horn", samples, 48000);
    });
    auto* horn = engine::GameObject::find("Horn")->getComponent<engine::AudioSource>();
    frame();
    EXPECT_NEAR(loudness(480), 0.9f, 1e-4f);
    EXPECT_NEAR(loudness(480), 0.1f, 1e-4f);
    // Called while the horn is still sounding: play rewinds instead of being ignored or adding a
    // second voice on top, which would raise the peak above 0.9.
    horn->play();
    frame();
    EXPECT_NEAR(loudness(480), 0.9f, 1e-4f) << "from the start again";
    // The source pointer must not be used after the next frame; the checks below look at the mixer
    // alone.
    engine().destroy(horn->gameObject());
    frame();
    EXPECT_FLOAT_EQ(loudness(), 0.0f);
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    loadFixture([](engine::Scene& scene) {
        scene.createObject("Ui").addComponent<engine::AudioSource>().volume = 0.5f;
    });
    auto* source = engine::GameObject::find("Ui")->getComponent<engine::AudioSource>();
    source->playOneShot(constant(0.4f, 0.01));
    source->playOneShot(constant(0.4f, 0.01));
    // Both are heard in the same block: 2 * 0.4 * 0.5 = 0.4. Had the second replaced the first,
    // the peak would be 0.2.
    EXPECT_NEAR(loudness(480), 0.4f, 1e-4f) << "two clicks at half volume";
    // Each click is 0.01 s, or 480 frames, so the block above used them up exactly.
    EXPECT_FLOAT_EQ(loudness(480), 0.0f);
    frame();
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST(SoundSynth, TheGamesSoundsAreAudibleWithinRangeAndTheHumLoopsWithoutASeam) {
    struct Sound {
        engine::AudioClipRef clip;
        double minSeconds;
        double maxSeconds;
    };
    // The hum must stay first: the seam check below takes it by index.
    const Sound sounds[] = {{engine::sounds::engineHum(), 0.99, 1.01},
                            {engine::sounds::coinBlip(), 0.1, 0.4},
                            {engine::sounds::click(), 0.01, 0.1},
                            {engine::sounds::whoosh(), 0.3, 1.0},
                            {engine::sounds::crash(), 0.4, 1.5}};
    for (const Sound& s : sounds) {
        const auto& samples = s.clip->samples();
        float peak = 0.0f;
        for (float v : samples)
            peak = std::max(peak, std::fabs(v));
        // The lower bound keeps a sound from being too faint to hear; the upper one keeps samples
        // inside full scale, where they play without clipping.
        EXPECT_GT(peak, 0.3f) << s.clip->name();
        EXPECT_LE(peak, 1.0f) << s.clip->name();
        EXPECT_GE(s.clip->length(), s.minSeconds) << s.clip->name();
        EXPECT_LE(s.clip->length(), s.maxSeconds) << s.clip->name();
    }
    const auto& hum = sounds[0].clip->samples();
    // Across the seam the wave moves no more than it does between any two samples inside.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < hum.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(hum[i] - hum[i - 1]));
    // In a loop the first sample follows the last one directly. A jump there larger than the steps
    // within the wave would be heard as a click on each pass.
    EXPECT_LE(std::fabs(hum.front() - hum.back()), largestStep);
}

// The volume is reached through the class and not through an object, so it could outlive the
// engine that set it. It is silenced before restart() to show that the old value does not carry
// over.
TEST_F(AudioTest, TheGlobalVolumeStartsAtFullInEveryNewProcess) {
    engine::AudioListener::setVolume(0.0f);
    restart();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

} // namespace

namespace {

// One SDL driver name, whether opening it should yield a device, and a piece of the log line
// expected for it.
struct DriverCase {
    const char* driver;
    bool hasDevice;
    const char* says;
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the struct as
// raw bytes.
void PrintTo(const DriverCase& c, std::ostream* out) {
    *out << c.driver;
}

class AudioDeviceTest : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<DriverCase> {};

TEST_P(AudioDeviceTest, OpensWhereADriverExistsAndRunsSilentWhereNone) {
    const DriverCase& c = GetParam();
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    auto& audio = engine().addModule<engine::AudioSystem>();
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio.hasDevice(), c.hasDevice);
    EXPECT_TRUE(log().contains(c.says));
    loadFixture([](engine::Scene& scene) {
        auto& hum = scene.createObject("Engine").addComponent<engine::AudioSource>();
        hum.clip = engine::sounds::engineHum();
        hum.loop = true;
    });
    frames(2);
    EXPECT_TRUE(engine::GameObject::find("Engine")->getComponent<engine::AudioSource>()->isPlaying());
    // Without a device no one hears it: the source plays on, the module keeps no voice for it.
    EXPECT_EQ(audio.voiceCount(), c.hasDevice ? 1u : 0u);
}

// SDL's dummy driver consumes sound in real time like a sound card; the other is no driver at all.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioDeviceTest,
                         ::testing::Values(DriverCase{"dummy", true, "Audio: dummy at 48000 Hz"},
                                           DriverCase{"no-such-driver", false, "the game runs silent"}),
                         [](const auto& test) {
                             // Test names may hold just letters, digits and underscores, so the
                             // driver name with its hyphens cannot serve.
                             return test.index == 0 ? std::string("Dummy") : std::string("None");
                         });

} // namespace

namespace {

TEST_F(AudioTest, LoudSoundsTogetherAreRoundedOffBelowFullScaleNotCutFlat) {
    std::vector<engine::AudioSource*> sources;
    loadFixture([&](engine::Scene& scene) {
        for (int i = 0; i < 3; ++i) {
            auto& source = scene.createObject("Loud" + std::to_string(i)).addComponent<engine::AudioSource>();
            source.clip = constant(0.8f, 10.0);
            source.loop = true;
            sources.push_back(&source);
        }
    });
    // One source alone is under the knee and passes as it is; two and three go over full scale
    // together and still come out apart, the louder sum louder, both under 1.
    float previous = 0.0f;
    for (std::size_t playing = 1; playing <= 3; ++playing) {
        for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->mute = i >= playing;
        frame();
        const float level = loudness();
        if (playing == 1) EXPECT_NEAR(level, 0.8f, 1e-4f);
        EXPECT_GT(level, previous) << playing;
        EXPECT_LT(level, 1.0f) << playing;
        previous = level;
    }
}

// The mixer reads a clip at its rate the way a plain walk through it, sample by sample and linear
// between neighbours, would: across blocks of any size, over the end of a loop (whose last sample
// leans on its first), to the end of a clip played once, and on through a stretch where it is
// faded right out.
TEST_F(AudioTest, TheMixReadsAClipAsAPlainWalkThroughItWould) {
    struct Case {
        const char* what;
        int clipRate; // against the mix's 48 kHz: the step through the clip
        bool loop;
        bool hasSilentBlock;
    };
    const Case cases[] = {{"at the mix's rate", 48000, true, false},
                          {"at another rate", 44100, true, false},
                          {"slower, once", 35040, false, false},
                          {"faster, looped", 83790, true, false},
                          {"faded out for a block", 57330, true, true}};
    const int blocks[] = {37, 480, 1, 800, 263, 1024, 800, 5};
    constexpr float kGain = 0.5f;
    // An odd wave, so a sample read from the wrong place is a different value.
    std::vector<float> wave(613);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = 0.8f * std::sin(0.37f * static_cast<float>(i)) * (0.5f + 0.5f * std::cos(0.011f * static_cast<float>(i)));
    const double length = static_cast<double>(wave.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = engine::AudioClip::create("Wave", wave, c.clipRate);
        std::uint64_t loop = 0;
        if (c.loop)
            loop = audio().playLoop(clip, kGain);
        else
            audio().playOnce(clip, kGain);
        const double step = static_cast<double>(c.clipRate) / 48000.0;
        double position = 0.0;
        int sample = 0;
        for (std::size_t b = 0; b < std::size(blocks); ++b) {
            const bool isSilent = c.hasSilentBlock && b == 3;
            if (c.loop) audio().setLoopGain(loop, isSilent ? 0.0f : kGain);
            std::vector<float> out(static_cast<std::size_t>(blocks[b]) * 2);
            audio().mix(out.data(), blocks[b]);
            for (int i = 0; i < blocks[b]; ++i, ++sample) {
                if (c.loop) position = std::fmod(position, length);
                float expected = 0.0f;
                if (position < length && !isSilent) {
                    const auto at = static_cast<std::size_t>(position);
                    const double frac = position - static_cast<double>(at);
                    const float next = at + 1 < wave.size() ? wave[at + 1] : c.loop ? wave[0] : wave[at];
                    expected = static_cast<float>(wave[at] * (1.0 - frac) + next * frac) * kGain;
                }
                position += step;
                const auto left = out[2 * static_cast<std::size_t>(i)];
                ASSERT_NEAR(left, expected, 2e-4f) << "sample " << sample;
                ASSERT_EQ(left, out[2 * static_cast<std::size_t>(i) + 1]) << "sample " << sample;
            }
        }
        if (c.loop) audio().stopLoop(loop);
        frame(); // the voice played once is tidied away
        EXPECT_EQ(audio().voiceCount(), 0u);
    }
}

// Headless with nothing to take the mix (no device, no file, no caller), the sources keep their
// own state and the module keeps nothing: one-shots and the interface's sounds would never be
// mixed, so never end, and would pile up over a long run.
class UnheardAudioTest : public testing_support::EngineTest {
protected:
    UnheardAudioTest() { m_audio = &engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false}); }
    engine::AudioSystem* m_audio = nullptr;
};

TEST_F(UnheardAudioTest, KeepsNoVoicesWhileSourcesKeepTheirTime) {
    ASSERT_FALSE(m_audio->isHeard());
    loadFixture([](engine::Scene& scene) {
        auto& looped = scene.createObject("Loop").addComponent<engine::AudioSource>();
        looped.clip = engine::sounds::wind();
        looped.loop = true;
    });
    auto* looped = engine::GameObject::find("Loop")->getComponent<engine::AudioSource>();
    for (int i = 0; i < 100; ++i) {
        looped->playOneShot(engine::sounds::click());
        m_audio->playOnce(engine::sounds::hoverTick(), 1.0f);
        frame();
    }
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 100.0 / 60.0, 1e-6);
    EXPECT_EQ(m_audio->voiceCount(), 0u);
    // The sound itself was never needed, so never made; its length was known all along.
    EXPECT_FALSE(looped->clip->isMade());
    EXPECT_NEAR(looped->clip->length(), 2.0, 1e-9);
    EXPECT_EQ(looped->clip->samples().size(), looped->clip->frameCount()) << "made as long as it said";
}

// Headless, the file is mixed and written off the frame, from what each frame told the mixer. It
// must be what a mix made in each frame gives, to the byte, however far behind the writer is.
class AudioCaptureTest : public testing_support::EngineTest {
protected:
    /// The reference: after the audio module, each frame's share of sound on the game clock,
    /// mixed in the frame and written.
    class MixInTheFrame : public engine::EngineModule {
    public:
        MixInTheFrame(engine::Engine& engine, engine::AudioSystem& audio, const std::filesystem::path& file)
            : m_engine(engine), m_audio(audio) {
            EXPECT_TRUE(m_writer.open(file.string(), audio.sampleRate()));
        }
        void endFrame() override {
            m_seconds += m_engine.time().unscaledDeltaTime();
            const auto due = static_cast<std::uint64_t>(std::llround(m_seconds * m_audio.sampleRate()));
            const auto frames = static_cast<std::size_t>(due - m_writer.framesWritten());
            m_out.resize(frames * 2);
            m_audio.mix(m_out.data(), static_cast<int>(frames));
            m_writer.write(m_out.data(), frames);
        }
        bool close() { return m_writer.close(); }

    private:
        engine::Engine& m_engine;
        engine::AudioSystem& m_audio;
        engine::WavWriter m_writer;
        double m_seconds = 0.0;
        std::vector<float> m_out;
    };

    /// The same sound over 120 frames of changing length: an engine loop whose pitch and volume
    /// move every frame, with one-shots over it; a horn started again and again, then destroyed;
    /// a module's loop faded in and stopped; a module's one-off.
    void play(engine::AudioSystem& audio) {
        loadFixture([](engine::Scene& scene) {
            auto& hum = scene.createObject("Engine").addComponent<engine::AudioSource>();
            hum.clip = engine::sounds::engineHum();
            hum.loop = true;
            auto& horn = scene.createObject("Horn").addComponent<engine::AudioSource>();
            horn.clip = engine::sounds::thump();
        });
        auto* hum = engine::GameObject::find("Engine")->getComponent<engine::AudioSource>();
        auto* horn = engine::GameObject::find("Horn")->getComponent<engine::AudioSource>();
        std::uint64_t wind = 0;
        for (int i = 0; i < 120; ++i) {
            hum->pitch = 0.8f + 0.01f * static_cast<float>(i);
            hum->volume = 0.3f + 0.5f * static_cast<float>(i % 9) / 9.0f;
            if (i % 5 == 0) hum->playOneShot(engine::sounds::click(), 0.5f);
            if (horn && i % 7 == 0) horn->play();
            if (horn && i == 100) {
                engine().destroy(horn->gameObject()); // goes at the frame's end, after the mix
                horn = nullptr;
            }
            if (i == 10) wind = audio.playLoop(engine::sounds::wind(), 0.0f);
            if (wind) audio.setLoopGain(wind, 0.01f * static_cast<float>(i - 10));
            if (i == 80) {
                audio.stopLoop(wind);
                wind = 0;
            }
            if (i == 30) audio.playOnce(engine::sounds::hoverTick(), 0.8f);
            // 1/60 s mostly, some long frames and some far shorter than a frame of sound
            frame(i % 11 == 3 ? 1.0 / 30.0 : i % 13 == 5 ? 0.0007 : 1.0 / 60.0);
        }
    }
};

TEST_F(AudioCaptureTest, TheFileWrittenOffTheFrameIsTheMixOfWhatEachFrameToldIt) {
    const auto offFrame = dataDir() / "off-frame.wav";
    const auto inFrame = dataDir() / "in-frame.wav";
    {
        auto& audio = engine().addModule<engine::AudioSystem>(
            engine::AudioOptions{.useDevice = false, .captureFile = offFrame.string()});
        ASSERT_TRUE(audio.isCapturing());
        play(audio);
        ASSERT_TRUE(audio.finishCapture());
    }
    restart();
    auto& audio = engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false, .mixesOnCall = true});
    auto& reference = engine().addModule<MixInTheFrame>(audio, inFrame);
    play(audio);
    ASSERT_TRUE(reference.close());

    const std::string written = testing_support::readFile(offFrame);
    EXPECT_GT(written.size(), 44u + 4u * 48000u * 2u) << "two seconds and more of sound";
    EXPECT_TRUE(written == testing_support::readFile(inFrame)) << "the two mixes differ";
    // Not two silences alike: the engine is heard throughout.
    const auto recording = testing_support::readWav(offFrame);
    ASSERT_TRUE(recording);
    EXPECT_GT(recording->rms(0.0, recording->seconds()), 0.05);
}

} // namespace
