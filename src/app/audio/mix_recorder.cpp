/*
 * Turns elapsed real time into sound: Sync adds the clock's unscaled delta to a running debt of
 * output frames, then lets every track's own backend and mixer render the whole frames due onto
 * the end of its samples.
 */
#include "app/audio/mix_recorder.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace redline {

MixRecorder::MixRecorder(int rate) : rate_(rate) {}

int MixRecorder::AddTrack(Filter hears) {
    tracks_.push_back(std::make_unique<Track>(rate_, std::move(hears)));
    return static_cast<int>(tracks_.size()) - 1;
}

void MixRecorder::SourceRemoved(AudioSource& source) {
    for (auto& t : tracks_) t->backend.SourceRemoved(source);
}

void MixRecorder::Sync(const std::vector<AudioSource*>& sources, float masterVolume, bool paused) {
    owed_ += Engine::current().clock().unscaledDeltaTime * rate_;
    // The fraction stays owed, so rounding does not build up: at 48000 Hz a 0.0101 s step owes
    // 484.8 frames, mixes 484 and carries 0.8.
    const int frames = static_cast<int>(std::floor(owed_));
    owed_ -= frames;
    for (auto& t : tracks_) {
        std::vector<AudioSource*> heard;
        for (AudioSource* s : sources)
            if (!t->hears || t->hears(*s)) heard.push_back(s);
        // The backend follows the sources even when no whole frame is due.
        t->backend.Sync(heard, masterVolume, paused);
        if (frames <= 0) continue;
        const std::size_t at = t->samples.size();
        t->samples.resize(at + 2 * static_cast<std::size_t>(frames));
        t->mixer.Mix(t->samples.data() + at, frames);
    }
}

}  // namespace redline
