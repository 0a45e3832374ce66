/*
 * Synthesises the game's sounds as sample buffers and hands them out as shared clips. Get looks a
 * sound up in a cache guarded by a mutex, and on the first request creates a deferred clip from
 * two things: a callback into Make, which renders the samples, and the length from KnownSamples,
 * which renders nothing. The two must agree for each sound, so both draw on the same voices,
 * jingles and length constants. Make builds on a few generators for engine pulses, decaying tones,
 * filtered noise, gliding tones and jingles. Noise seeds are fixed numbers, so a sound does not
 * depend on when or in what order it is made.
 */
#include "race/sound/game_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/engine/log.h"
#include "race/sound/menu_music.h"
#include "race/sound/waveforms.h"

namespace redline {
namespace {

using Waveforms::Buffer;
constexpr int kRate = GameSounds::kSampleRate;
constexpr float kTwoPi = 6.28318530718f;

// Truncates to whole samples. Because of that, Samples(a) + Samples(b) can be one less than
// Samples(a + b), so a predicted length has to add up its parts exactly as the generator does.
std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// One layer of the engine sound. The three voices rise in pitch and rasp while the exhaust thump
// recedes.
struct EngineVoice {
    float frequency;  // Hz of firing at pitch 1
    float rasp;       // share of saturated buzz
    float thump;      // share of exhaust pulse
    std::uint32_t seed;
};

constexpr EngineVoice kIdleVoice{28, 0.0f, 0.9f, 11};
constexpr EngineVoice kLowVoice{46, 0.25f, 0.7f, 12};
constexpr EngineVoice kHighVoice{72, 0.55f, 0.5f, 13};

// Rounds the firing period to whole samples, so the real pitch is slightly off v.frequency;
// EngineFrequency reports the rounded one. At 44100 samples per second, for example, 46 Hz gives
// 958.7, hence 959 samples and about 45.99 Hz.
int EnginePeriod(const EngineVoice& v) {
    return static_cast<int>(std::lround(kRate / v.frequency));
}

// As many whole firings as fit in 1.2 s, and at least one so that the loop is never empty. With a
// rate of 44100 the idle voice has a period of 1575 samples, and 52920 / 1575 = 33.6 gives 33
// firings.
int EngineFirings(const EngineVoice& v) {
    return std::max(1, static_cast<int>(1.2f * kRate / EnginePeriod(v)));
}

// A run of exhaust pulses at an exact whole number of samples per firing, so the loop is seamless
// and the pitch reads as an engine's note when the mixer speeds it up.
Buffer Engine(const EngineVoice& v) {
    int period = EnginePeriod(v);
    int firings = EngineFirings(v);
    Waveforms::Noise noise(v.seed);
    // One loudness per firing, so the engine sounds slightly uneven rather than like a steady
    // tone. These are drawn before the grit from the same generator; swapping the two would change
    // the sound.
    std::vector<float> gain(firings);
    for (float& g : gain) g = 0.8f + 0.2f * noise.Next();
    Buffer b(static_cast<std::size_t>(period) * firings);
    Buffer grit(b.size());
    for (float& s : grit) s = noise.Next();
    Waveforms::LowPass(grit, 1800, kRate);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Stays below `firings`, because the buffer is exactly period * firings long.
        int k = static_cast<int>(i) / period;
        float phase = static_cast<float>(i % period) / period;
        float w = kTwoPi * phase;
        // Only whole multiples of the firing rate are used, so each sine ends a firing at the
        // value where it begins the next, whatever its phase offset.
        float tone = 0.55f * std::sin(w) + 0.3f * std::sin(2 * w + 0.6f) + 0.18f * std::sin(3 * w + 1.1f) +
                     0.1f * std::sin(5 * w + 0.3f);
        // Each firing swells in over a few samples and dies away before the next: no click at the seams.
        float pulse = (1 - std::exp(-phase * 60)) * std::exp(-7 * phase) * (0.7f + 0.6f * grit[i]);
        // The grit does not itself repeat at the loop's end, but it is only heard through the
        // pulse, which is zero at the start of a firing and down to about exp(-7) = 0.001 at its
        // end.
        b[i] = gain[k] * (tone + v.thump * pulse);
    }
    // Blends in a heavily saturated copy: the high voice is 45% plain and 55% buzz. The idle voice
    // has no rasp and skips the copy.
    if (v.rasp > 0) {
        Buffer buzz = b;
        Waveforms::Saturate(buzz, 4);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1 - v.rasp) + buzz[i] * v.rasp;
    }
    // Levelling comes last, since both saturating and removing the offset change the peak.
    Waveforms::Saturate(b, 1.3f);
    Waveforms::RemoveOffset(b);  // the pulses all push one way
    // Quieter than the one-shots: two bikes sing up to three layers each, all the race long.
    Waveforms::Normalize(b, 0.45f);
    return b;
}

Buffer Tone(float freq, float seconds, float harmonics, float decay) {
    Buffer b(Samples(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float w = kTwoPi * freq * t;
        b[i] = (std::sin(w) + harmonics * 0.5f * std::sin(2 * w) + harmonics * 0.25f * std::sin(3 * w)) *
               std::exp(-decay * t);
    }
    // The decay alone does not reach silence: the countdown beep is still at exp(-3 * 0.22), about
    // half, when it ends. Both ramps together take 24 ms, which fits even the 30 ms click.
    Waveforms::Fade(b, 0.004f, 0.02f, kRate);
    return b;
}

// The shortest noise loop is 0.5 s, so the seam takes up less than half of it.
constexpr float kLoopSeam = 0.2f;  // s of a noise loop's tail blended into its head

// `seconds` long once its seam is blended.
Buffer NoiseLoop(float seconds, float lowCut, float highCut, std::uint32_t seed, float crackle) {
    // The second draw for crackle happens only when crackle is above zero, so a plain loop uses
    // one number per sample. A crackle of 1 boosts a sample when the draw exceeds 0.98, and 1.5
    // when it exceeds 0.97.
    Waveforms::Noise n(seed);
    // The extra tail is used up by CrossfadeLoop, which is why KnownSamples counts only
    // Samples(seconds).
    Buffer b(Samples(seconds) + Samples(kLoopSeam));
    for (float& s : b) {
        s = n.Next();
        if (crackle > 0 && n.Next() > 1 - crackle * 0.02f) s *= 8;  // grit hitting the tyre
    }
    // Filtering runs before the crossfade so that the blended seam is made from the final sound,
    // and after the crackle so that its spikes are softened too.
    Waveforms::LowPass(b, highCut, kRate);
    Waveforms::HighPass(b, lowCut, kRate);
    Waveforms::CrossfadeLoop(b, Samples(kLoopSeam));
    Waveforms::Normalize(b, 0.7f);
    return b;
}

// A tone gliding around `center` Hz with a period of `cycle` s (its length), with a whole number of
// cycles of the carrier per loop so it repeats without a click.
Buffer Sweep(float center, float depth, float cycle, float harmonics) {
    // The glide's sine averages out to zero over one cycle, so only the carrier decides where the
    // phase ends. The asphalt skid has 1150 * 0.5 = 575 carrier cycles and is left unchanged; a
    // centre of 1151 would give 575.5 and be rounded to a whole count.
    float carrier = std::round(center * cycle) / cycle;
    Buffer b(Samples(cycle));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = carrier + depth * std::sin(kTwoPi * t / cycle);
        // The phase is accumulated because the frequency changes from sample to sample; computing
        // it as f * t would bend the pitch wrongly.
        phase += f / kRate;
        // Wrapped to one turn while still a double, so that the float sine argument stays small
        // and precise late in the loop.
        float w = kTwoPi * static_cast<float>(phase - std::floor(phase));
        b[i] = std::sin(w) + harmonics * 0.4f * std::sin(2 * w) + harmonics * 0.2f * std::sin(3 * w);
    }
    Waveforms::Normalize(b, 0.7f);
    return b;
}

// Notes `step` s apart, each ringing 1.6 steps; the last one rings `last` s as a chord.
struct JingleNotes {
    std::vector<float> notes;  // Hz
    float step;
    float last;

    // Rings longer than a step, so each note overlaps the next: in the shift jingle the first
    // lasts 0.112 s and the second starts at 0.07 s.
    [[nodiscard]] float Ring(std::size_t i) const { return i + 1 == notes.size() ? last : step * 1.6f; }
    // The end of the note that finishes last, with start and ring truncated separately as Jingle
    // does. The win jingle ends at about 3 * 0.14 + 0.8 = 1.22 s. The `::redline::` prefix is
    // needed because this method hides the free function of the same name.
    [[nodiscard]] std::size_t Samples() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < notes.size(); ++i)
            n = std::max(n, ::redline::Samples(step * i) + ::redline::Samples(Ring(i)));
        return n;
    }
};

const JingleNotes kShiftJingle{{660, 990}, 0.07f, 0.3f};
const JingleNotes kWinJingle{{523, 659, 784, 1047}, 0.14f, 0.8f};
const JingleNotes kLoseJingle{{392, 330, 262}, 0.25f, 0.7f};
const JingleNotes kCoinsJingle{{1568, 2093}, 0.08f, 0.35f};

// Starts from an empty buffer and relies on Mix to extend it to the end of each note;
// JingleNotes::Samples predicts the length on that basis.
Buffer Jingle(const JingleNotes& j) {
    Buffer b;
    for (std::size_t i = 0; i < j.notes.size(); ++i) {
        bool final = i + 1 == j.notes.size();
        Waveforms::Mix(b, Tone(j.notes[i], j.Ring(i), 0.6f, final ? 2.5f : 6), Samples(j.step * i), 1);
        if (final) {
            // A major third and a fifth above the last note, at ratios 1.25 and 1.5. They last as
            // long as that note, so they do not lengthen the jingle.
            Waveforms::Mix(b, Tone(j.notes[i] * 1.25f, j.last, 0.4f, 2.5f), Samples(j.step * i), 0.5f);
            Waveforms::Mix(b, Tone(j.notes[i] * 1.5f, j.last, 0.4f, 2.5f), Samples(j.step * i), 0.4f);
        }
    }
    Waveforms::Normalize(b, 0.75f);
    return b;
}

// Lengths of the loops, s, for the ones whose length is simply their loop's.
constexpr float kNitroLoop = 1.5f, kWailLoop = 2.0f, kYelpLoop = 0.4f, kRollLoop = 1.5f,
                kSkidAsphaltLoop = 0.5f, kSkidGravelLoop = 1.0f;
// Lengths of the one-shots, s: their longest part.
constexpr float kGearChangeLength = 0.16f, kCrashLength = 1.2f, kBeepLength = 0.22f, kGoLength = 0.5f,
                kClickLength = 0.03f;
// Periods are given in samples, not Hz, so the horn's pitch follows kRate.
constexpr std::size_t kHornLow = 54, kHornHigh = 44;             // samples per period of the two horns
// 54 * 44 / 2 = 1188 is the smallest length that holds whole periods of both, 22 low and 27 high.
// Nine of those make 10692 samples. Changing either period means working out the common multiple
// again, since the division by 2 suits only this pair.
constexpr std::size_t kHornLoop = kHornLow * kHornHigh / 2 * 9;  // samples

// Renders one sound from scratch on each call. A change to a length here has to be matched in
// KnownSamples, and a sound listed in Loops must end where it can run on into its start.
Buffer Make(GameSound s) {
    switch (s) {
        case GameSound::EngineIdle:
            return Engine(kIdleVoice);
        case GameSound::EngineLow:
            return Engine(kLowVoice);
        case GameSound::EngineHigh:
            return Engine(kHighVoice);
        case GameSound::Nitro: {
            Buffer b = NoiseLoop(kNitroLoop, 300, 3500, 21, 0);
            // A different seed keeps the hiss from following the same random sequence as the roar
            // below it.
            Buffer hiss = NoiseLoop(kNitroLoop, 2500, 9000, 22, 0);
            for (std::size_t i = 0; i < b.size() && i < hiss.size(); ++i) b[i] = 0.7f * b[i] + 0.4f * hiss[i];
            Waveforms::Normalize(b, 0.7f);
            return b;
        }
        case GameSound::GearChange: {
            Buffer b = Tone(95, kGearChangeLength, 0.8f, 30);
            Waveforms::Noise n(31);
            Buffer click(Samples(0.03f));
            for (float& c : click) c = n.Next();
            Waveforms::LowPass(click, 2500, kRate);
            Waveforms::Mix(b, click, 0, 0.8f);
            // Tone has already faded itself, but the click mixed in at sample 0 starts abruptly,
            // so the sum needs its own short ramp.
            Waveforms::Fade(b, 0.001f, 0.03f, kRate);
            Waveforms::Normalize(b, 0.8f);
            return b;
        }
        case GameSound::Crash: {
            Waveforms::Noise n(41);
            Buffer b(Samples(kCrashLength));
            // The noise has fallen to exp(-4.8), under 1%, by the end of the 1.2 s.
            for (std::size_t i = 0; i < b.size(); ++i) b[i] = n.Next() * std::exp(-4.0f * i / kRate);
            Waveforms::LowPass(b, 2200, kRate);
            for (float f : {310.0f, 587.0f, 1130.0f, 1710.0f})
                Waveforms::Mix(b, Tone(f, 0.9f, 0.2f, 5), 0, 0.25f);
            Waveforms::Fade(b, 0.002f, 0.1f, kRate);
            Waveforms::Normalize(b, 0.85f);
            return b;
        }
        case GameSound::CountdownBeep:
        case GameSound::CountdownGo: {
            // The go signal is a fifth above the beep (1320 / 880 = 1.5), longer, and slower to
            // die away.
            Buffer b = s == GameSound::CountdownBeep ? Tone(880, kBeepLength, 0.5f, 3)
                                                     : Tone(1320, kGoLength, 0.5f, 2);
            Waveforms::Normalize(b, 0.8f);
            return b;
        }
        case GameSound::Shift:
            return Jingle(kShiftJingle);
        case GameSound::Win:
            return Jingle(kWinJingle);
        case GameSound::Lose:
            return Jingle(kLoseJingle);
        case GameSound::Horn: {
            // Two horns a third apart; whole periods of both fit the loop.
            const std::size_t loop = kHornLoop;
            // Two rounds through the filter; the second, settled one is kept, so the loop is seamless.
            Buffer b(loop * 2);
            for (std::size_t i = 0; i < b.size(); ++i) {
                // Position within each horn's period, 0 to 1; the first half gives +1 and the
                // second -1, so the sum is -2, 0 or 2.
                float a = static_cast<float>(i % kHornLow) / kHornLow,
                      c = static_cast<float>(i % kHornHigh) / kHornHigh;
                b[i] = (a < 0.5f ? 1.0f : -1.0f) + (c < 0.5f ? 1.0f : -1.0f);
            }
            Waveforms::LowPass(b, 2000, kRate);
            // Drops the first round, in which the filter was still starting from rest.
            b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(loop));
            Waveforms::Normalize(b, 0.7f);
            return b;
        }
        case GameSound::SirenWail:
            return Sweep(950, 350, kWailLoop, 0.5f);
        case GameSound::SirenYelp:
            return Sweep(1000, 300, kYelpLoop, 0.5f);
        case GameSound::RollAsphalt:
            return NoiseLoop(kRollLoop, 40, 450, 51, 0);
        case GameSound::RollGravel:
            return NoiseLoop(kRollLoop, 120, 2500, 52, 1);
        case GameSound::SkidAsphalt: {
            Buffer b = Sweep(1150, 60, kSkidAsphaltLoop, 0.8f);
            Buffer n = NoiseLoop(kSkidAsphaltLoop, 800, 5000, 53, 0);
            // Both layers are Samples(kSkidAsphaltLoop) long, so they repeat together and neither
            // is cut.
            for (std::size_t i = 0; i < b.size() && i < n.size(); ++i) b[i] = 0.6f * b[i] + 0.4f * n[i];
            Waveforms::Normalize(b, 0.7f);
            return b;
        }
        case GameSound::SkidGravel:
            return NoiseLoop(kSkidGravelLoop, 300, 6000, 54, 1.5f);
        case GameSound::Click:
            return Tone(1800, kClickLength, 0.2f, 80);
        case GameSound::Coins:
            return Jingle(kCoinsJingle);
        case GameSound::MenuMusic:
            return MenuMusic::Loop(kRate);
        // Not a sound: it yields an empty buffer here and a length of 0 in KnownSamples. With no
        // default case, a compiler can warn when a new sound is left out.
        case GameSound::Count:
            break;
    }
    return {};
}

// Samples of a sound, known without making it: a run without a window needs the lengths only.
std::size_t KnownSamples(GameSound s) {
    switch (s) {
        case GameSound::EngineIdle:
        case GameSound::EngineLow:
        case GameSound::EngineHigh: {
            const EngineVoice& v = s == GameSound::EngineIdle  ? kIdleVoice
                                   : s == GameSound::EngineLow ? kLowVoice
                                                               : kHighVoice;
            // The same product that sizes the buffer in Engine, from the same two helpers, so
            // rounding cannot make them differ.
            return static_cast<std::size_t>(EnginePeriod(v)) * EngineFirings(v);
        }
        case GameSound::Nitro:
            return Samples(kNitroLoop);
        case GameSound::Horn:
            return kHornLoop;
        case GameSound::SirenWail:
            return Samples(kWailLoop);
        case GameSound::SirenYelp:
            return Samples(kYelpLoop);
        case GameSound::RollAsphalt:
        case GameSound::RollGravel:
            return Samples(kRollLoop);
        case GameSound::SkidAsphalt:
            return Samples(kSkidAsphaltLoop);
        case GameSound::SkidGravel:
            return Samples(kSkidGravelLoop);
        case GameSound::MenuMusic:
            return MenuMusic::LoopSamples(kRate);
        case GameSound::GearChange:
            return Samples(kGearChangeLength);  // the click under it is shorter
        case GameSound::Crash:
            return Samples(kCrashLength);  // the ringing under it is shorter
        case GameSound::CountdownBeep:
            return Samples(kBeepLength);
        case GameSound::CountdownGo:
            return Samples(kGoLength);
        case GameSound::Shift:
            return kShiftJingle.Samples();
        case GameSound::Win:
            return kWinJingle.Samples();
        case GameSound::Lose:
            return kLoseJingle.Samples();
        case GameSound::Click:
            return Samples(kClickLength);
        case GameSound::Coins:
            return kCoinsJingle.Samples();
        case GameSound::Count:
            break;
    }
    return 0;
}

// Indexed by the enum's value, so the order must follow GameSound. A missing entry would still
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(GameSound::Count)> kNames = {
    "EngineIdle",  "EngineLow",  "EngineHigh",  "Nitro",      "GearChange", "Crash",     "CountdownBeep",
    "CountdownGo", "Shift",      "Win",         "Lose",       "Horn",       "SirenWail", "SirenYelp",
    "RollAsphalt", "RollGravel", "SkidAsphalt", "SkidGravel", "Click",      "Coins",     "MenuMusic"};

// Guards gClips, which may be filled from several threads.
std::mutex gMutex;
std::array<std::shared_ptr<const AudioClip>, static_cast<std::size_t>(GameSound::Count)> gClips;

}  // namespace

// Gives "?" for Count or a value outside the enum instead of reading past the table.
std::string_view GameSounds::NameOf(GameSound s) {
    auto i = static_cast<std::size_t>(s);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

// True for the sounds whose ends are made to join; the rest are one-shots that die away. A new
// sound counts as a one-shot until it is listed here.
bool GameSounds::Loops(GameSound s) {
    switch (s) {
        case GameSound::EngineIdle:
        case GameSound::EngineLow:
        case GameSound::EngineHigh:
        case GameSound::Nitro:
        case GameSound::Horn:
        case GameSound::SirenWail:
        case GameSound::SirenYelp:
        case GameSound::RollAsphalt:
        case GameSound::RollGravel:
        case GameSound::SkidAsphalt:
        case GameSound::SkidGravel:
        case GameSound::MenuMusic:
            return true;
        default:
            return false;
    }
}

// The firing rate a layer really has at pitch 1, after its period is rounded to whole samples; 0
// for sounds that are not engine layers. The nominal values repeat those of the three voices and
// must change with them.
float GameSounds::EngineFrequency(GameSound layer) {
    float nominal = layer == GameSound::EngineIdle   ? 28
                    : layer == GameSound::EngineLow  ? 46
                    : layer == GameSound::EngineHigh ? 72
                                                     : 0;
    return nominal > 0 ? static_cast<float>(kRate) / std::lround(kRate / nominal) : 0;
}

// Repeated calls return the same clip, which the cache keeps alive until the program ends. Null
// for Count or a value outside the enum.
std::shared_ptr<const AudioClip> GameSounds::Get(GameSound s) {
    auto i = static_cast<std::size_t>(s);
    if (i >= gClips.size()) return nullptr;
    std::lock_guard lock(gMutex);
    // Checked under the lock, so two threads asking at once cannot create two clips. The callback
    // captures `s` by value because it may run after this call has returned.
    if (!gClips[i])
        gClips[i] = AudioClip::Deferred(
            std::string(kNames[i]), [s] { return Make(s); }, kRate, KnownSamples(s));
    return gClips[i];
}

// Looks the name up by exact, case-sensitive match. An unknown name is logged and gives null, so
// callers must check the result.
std::shared_ptr<const AudioClip> GameSounds::Get(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Get(static_cast<GameSound>(i));
    Log::Error("no sound named \"" + std::string(name) + "\"");
    return nullptr;
}

void GameSounds::GenerateAll() {
    // Asking for the samples makes a deferred clip render. Get has released the mutex by then, so
    // other threads can still fetch clips meanwhile.
    for (std::size_t i = 0; i < kNames.size(); ++i) (void)Get(static_cast<GameSound>(i))->samples();
}

}  // namespace redline
