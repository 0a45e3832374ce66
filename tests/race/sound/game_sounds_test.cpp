#include "race/sound/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

using namespace redline;

namespace {

std::vector<GameSound> AllSounds() {
    std::vector<GameSound> all;
    all.reserve(static_cast<std::size_t>(GameSound::Count));
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i) all.push_back(static_cast<GameSound>(i));
    return all;
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(s.size(), 1)));
}

// Period in samples with the strongest self-similarity between `minLag` and `maxLag`.
int BestLag(const std::vector<float>& s, int minLag, int maxLag) {
    int best = minLag;
    double bestScore = -1e30;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double score = 0;
        for (std::size_t i = 0; i + lag < s.size(); ++i) score += double(s[i]) * s[i + lag];
        score /= static_cast<double>(s.size() - lag);
        if (score > bestScore) bestScore = score, best = lag;
    }
    return best;
}

TEST(GameSounds, EverySoundIsAudibleWithinRangeAndFoundByName) {
    for (GameSound s : AllSounds()) {
        auto clip = GameSounds::Get(s);
        std::string name(GameSounds::NameOf(s));
        ASSERT_TRUE(clip) << name;
        ASSERT_TRUE(clip->hasSamples()) << name;
        EXPECT_EQ(clip->frequency(), GameSounds::kSampleRate) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(GameSounds::Get(name), clip) << "one shared clip per sound";
        float peak = 0;
        for (float x : clip->samples()) peak = std::max(peak, std::fabs(x));
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(Rms(clip->samples()), 0.03f) << name << " is nearly silent";
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), s == GameSound::MenuMusic ? 10.0f : 3.0f) << name;
    }
    // A loop's length is announced before it is made; what was made must be that long.
    EXPECT_FALSE(Log::Contains("it was announced with"));
}

TEST(GameSounds, TheMenuMusicIsFourBarsAtItsTempoWithoutAnOffset) {
    auto clip = GameSounds::Get(GameSound::MenuMusic);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(GameSounds::Loops(GameSound::MenuMusic));
    EXPECT_EQ(clip->samples().size(), std::size_t(GameSounds::kSampleRate) * 8) << "16 beats of 0.5 s";
    double sum = 0;
    for (float x : clip->samples()) sum += x;
    EXPECT_NEAR(sum / double(clip->samples().size()), 0, 1e-4);
    // The kick on every beat: each beat's first tenth is louder than the rest of it.
    const std::size_t beat = GameSounds::kSampleRate / 2;
    for (std::size_t b = 0; b < 16; ++b) {
        const std::vector<float> head(clip->samples().begin() + long(b * beat),
                                      clip->samples().begin() + long(b * beat + beat / 10));
        const std::vector<float> rest(clip->samples().begin() + long(b * beat + beat / 2),
                                      clip->samples().begin() + long(b * beat + beat * 6 / 10));
        EXPECT_GT(Rms(head), Rms(rest)) << "beat " << b;
    }
}

TEST(GameSounds, AnUnknownNameGivesNoClipAndSaysSo) {
    Log::Clear();
    EXPECT_EQ(GameSounds::Get("Tuba"), nullptr);
    EXPECT_TRUE(Log::Contains("no sound named \"Tuba\""));
}

TEST(GameSounds, LoopsJoinWithoutAClick) {
    for (GameSound s : AllSounds()) {
        if (!GameSounds::Loops(s)) continue;
        const auto& x = GameSounds::Get(s)->samples();
        // The seam is no bigger a step than the sound itself takes anywhere, so it cannot be heard.
        float largest = 0;
        for (std::size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
        EXPECT_LE(std::fabs(x.front() - x.back()), largest + 1e-4f) << GameSounds::NameOf(s);
    }
}

TEST(GameSounds, OneShotsStartAndEndInSilence) {
    for (GameSound s : AllSounds()) {
        if (GameSounds::Loops(s)) continue;
        const auto& x = GameSounds::Get(s)->samples();
        EXPECT_LT(std::fabs(x.front()), 0.05f) << GameSounds::NameOf(s);
        EXPECT_LT(std::fabs(x.back()), 0.05f) << GameSounds::NameOf(s);
    }
}

// The three layers are an engine's firing note: a clear period at their stated frequency, rising
// from idle to high, so pitching them up by the engine speed sounds like revving.
TEST(GameSounds, EngineLayersRepeatAtTheirFiringFrequency) {
    float last = 0;
    for (GameSound layer : {GameSound::EngineIdle, GameSound::EngineLow, GameSound::EngineHigh}) {
        float f = GameSounds::EngineFrequency(layer);
        ASSERT_GT(f, last) << GameSounds::NameOf(layer);
        last = f;
        auto clip = GameSounds::Get(layer);
        int expected = static_cast<int>(std::lround(GameSounds::kSampleRate / f));
        int lag = BestLag(clip->samples(), expected * 6 / 10, expected * 14 / 10);
        EXPECT_NEAR(lag, expected, expected * 0.02 + 1) << GameSounds::NameOf(layer);
        // Whole firings: the loop length is a multiple of the period.
        EXPECT_EQ(clip->samples().size() % static_cast<std::size_t>(expected), 0u)
            << GameSounds::NameOf(layer);
    }
    EXPECT_EQ(GameSounds::EngineFrequency(GameSound::Horn), 0);
}

TEST(GameSounds, TheCountdownBeepsAreTheirPitches) {
    struct Case {
        GameSound sound;
        float hz;
    };
    for (Case c : {Case{GameSound::CountdownBeep, 880}, Case{GameSound::CountdownGo, 1320}}) {
        const auto& x = GameSounds::Get(c.sound)->samples();
        int crossings = 0;
        std::size_t n = std::min<std::size_t>(x.size(), GameSounds::kSampleRate / 10);  // the first 0.1 s
        for (std::size_t i = 1; i < n; ++i)
            if ((x[i - 1] < 0) != (x[i] < 0)) ++crossings;
        float measured = crossings / 2.0f / (static_cast<float>(n) / GameSounds::kSampleRate);
        EXPECT_NEAR(measured, c.hz, c.hz * 0.08f) << GameSounds::NameOf(c.sound);
    }
}

}  // namespace
