#include "race/sound/menu_music.h"

#include <array>
#include <cmath>

namespace redline::MenuMusic {
namespace {

using Waveforms::Buffer;
constexpr float kTwoPi = 6.28318530718f;

// A minor, F, C, G: one chord a bar, as frequencies of the root an octave below middle C's.
struct Chord {
    float root, third, fifth;  // Hz
};
constexpr std::array<Chord, kBars> kChords{{
    {110.00f, 130.81f, 164.81f},  // A C E
    {87.31f, 110.00f, 130.81f},   // F A C
    {130.81f, 164.81f, 196.00f},  // C E G
    {98.00f, 123.47f, 146.83f},   // G B D
}};

// Adds `note` into the loop from sample `at` on, wrapping past the end.
void Place(Buffer& loop, const Buffer& note, std::size_t at, float gain) {
    for (std::size_t i = 0; i < note.size(); ++i) loop[(at + i) % loop.size()] += note[i] * gain;
}

// A plucked note: a few harmonics under an exponential decay, with a short attack.
Buffer Pluck(float hz, float seconds, float decay, float bright, int rate) {
    Buffer b(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float w = kTwoPi * hz * t;
        b[i] = (std::sin(w) + bright * 0.5f * std::sin(2 * w) + bright * 0.25f * std::sin(3 * w)) *
               std::exp(-decay * t);
    }
    Waveforms::Fade(b, 0.003f, 0.02f, rate);
    return b;
}

// A held chord that swells in and out over the bar; two slightly detuned voices per note.
Buffer Pad(const Chord& c, float seconds, int rate) {
    Buffer b(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float s = 0;
        for (float hz : {c.root * 2, c.third * 2, c.fifth * 2})
            s += std::sin(kTwoPi * hz * t) + std::sin(kTwoPi * hz * 1.004f * t);
        b[i] = s;
    }
    Waveforms::Fade(b, 0.35f, 0.5f, rate);
    return b;
}

Buffer Kick(int rate) {
    Buffer b(static_cast<std::size_t>(0.3f * static_cast<float>(rate)));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        phase += (45 + 110 * std::exp(-t * 30)) / rate;  // a thump that drops from 155 Hz to 45 Hz
        b[i] = std::sin(kTwoPi * static_cast<float>(phase)) * std::exp(-t * 12);
    }
    Waveforms::Fade(b, 0.001f, 0.03f, rate);
    return b;
}

Buffer Hit(float seconds, float lowCut, float decay, std::uint32_t seed, int rate) {
    Waveforms::Noise n(seed);
    Buffer b(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (float& s : b) s = n.Next();
    Waveforms::HighPass(b, lowCut, rate);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= std::exp(-decay * static_cast<float>(i) / rate);
    Waveforms::Fade(b, 0.001f, 0.01f, rate);
    return b;
}

std::size_t BeatSamples(int rate) {
    return static_cast<std::size_t>(std::lround(60.0f / kBeatsPerMinute * static_cast<float>(rate)));
}

}  // namespace

std::size_t LoopSamples(int rate) {
    return BeatSamples(rate) * kBeatsPerBar * kBars;
}

Buffer Loop(int rate) {
    const std::size_t beat = BeatSamples(rate);
    const std::size_t bar = beat * kBeatsPerBar;
    Buffer loop(LoopSamples(rate), 0);
    const Buffer kick = Kick(rate), snare = Hit(0.2f, 900, 22, 61, rate),
                 hat = Hit(0.06f, 6000, 70, 62, rate);
    const float barSeconds = static_cast<float>(bar) / static_cast<float>(rate);
    for (int b = 0; b < kBars; ++b) {
        const Chord& c = kChords[b];
        const std::size_t start = bar * static_cast<std::size_t>(b);
        Place(loop, Pad(c, barSeconds * 1.1f, rate), start, 0.05f);
        for (int e = 0; e < 8; ++e) {  // bass in eighths, the root jumping an octave on the offbeats
            const float hz = e % 2 == 0 ? c.root / 2 : c.root;
            Place(loop, Pluck(hz, 0.28f, 9, 1.2f, rate), start + beat / 2 * e, 0.42f);
        }
        const std::array<float, 4> arp{c.root * 4, c.third * 4, c.fifth * 4, c.third * 4};
        for (int s = 0; s < 16; ++s)  // arpeggio in sixteenths, up an octave in the bar's second half
            Place(loop, Pluck(arp[s % 4] * (s >= 8 ? 2.0f : 1.0f), 0.22f, 14, 0.4f, rate),
                  start + beat / 4 * s, 0.12f);
        for (int k = 0; k < kBeatsPerBar; ++k) {
            const std::size_t at = start + beat * k;
            Place(loop, kick, at, 0.55f);
            if (k % 2 == 1) Place(loop, snare, at, 0.22f);
            Place(loop, hat, at + beat / 2, 0.07f);
        }
    }
    Waveforms::RemoveOffset(loop);
    Waveforms::Normalize(loop, 0.9f);
    return loop;
}

}  // namespace redline::MenuMusic
