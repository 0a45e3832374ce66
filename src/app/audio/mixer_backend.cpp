#include "app/audio/mixer_backend.h"

#include <unordered_set>

#include "platform/audio/audio_source.h"

namespace redline {
namespace {
// Voice ids: sources by instance id, one-shots in their own range.
constexpr std::uint64_t kShotBit = 1ull << 63;
// A source stopped by the game ends quickly but without a click; one that went away with its
// object (a scene change among them) fades out instead of cutting off.
constexpr double kStopFade = 0.01;  // s
constexpr double kGoneFade = 0.25;  // s
}  // namespace

void MixerBackend::SourceRemoved(AudioSource& source) {
    mixer_.Release(source.instanceId(), kGoneFade);
    sources_.erase(source.instanceId());
}

void MixerBackend::Sync(const std::vector<AudioSource*>& sources, float, bool paused) {
    std::unordered_set<std::uint64_t> live;
    for (AudioSource* src : sources) {
        std::uint64_t id = src->instanceId();
        live.insert(id);
        Mixer::VoiceSettings s;
        s.clip = src->clip;
        s.volume = src->audibleVolume();  // master volume and mute are in
        s.pitch = src->pitch();
        s.loop = src->loop;
        s.paused = paused || src->isPaused();
        s.pan = src->panStereo();
        Tracked& t = sources_[id];
        bool wants = src->isPlaying() || src->isPaused();
        if (!wants || !src->clip) {
            if (t.playing) mixer_.Release(id, kStopFade);
            t.playing = false;
        } else if (!t.playing || t.playCount != src->playCount() || t.clip != src->clip.get()) {
            if (t.playing) mixer_.Release(id, kStopFade);  // the old sound ends under the new one
            mixer_.Start(id, s, src->time());
            t.playing = true;
        } else {
            // False when the mixer reached a clip's end a moment before the model did: it stays ended.
            (void)mixer_.Update(id, s);
        }
        t.clip = src->clip.get();
        t.playCount = src->playCount();
        for (const auto& shot : src->oneShots()) {
            std::uint64_t sid = kShotBit | shot.id;
            live.insert(sid);
            Mixer::VoiceSettings os = s;
            os.clip = shot.clip;
            os.volume = src->audibleVolume() * shot.volumeScale;
            os.loop = false;
            if (!shots_.count(sid)) {
                mixer_.Start(sid, os, shot.time);
                shots_[sid] = true;
            } else {
                mixer_.Update(sid, os);
            }
        }
    }
    // Sources gone from the model and one-shots it has dropped stop now.
    std::vector<std::uint64_t> stale;
    mixer_.ForEachVoice([&](std::uint64_t id) {
        if (!live.count(id)) stale.push_back(id);
    });
    for (std::uint64_t id : stale) mixer_.Release(id, kGoneFade);
    std::erase_if(sources_, [&](const auto& kv) { return !live.count(kv.first); });
    std::erase_if(shots_, [&](const auto& kv) { return !live.count(kv.first); });
}

}  // namespace redline
