/*
 * Keeps the list of enabled sources and drives them once per frame. Sources add and remove
 * themselves from their enable and disable hooks, and the backend is told of both. OnRender
 * advances the sources before Sync, so the backend gets this frame's positions; Sync also runs
 * while paused, with the flag passed along.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace redline {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() {
    return Engine::current().System<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ is never null, so the other methods call it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Sources enabled before the switch are announced to the new backend here.
    for (AudioSource* s : sources()) backend_->SourceAdded(*s);
}

std::vector<AudioSource*> AudioSystem::sources() const {
    std::vector<AudioSource*> out;
    out.reserve(sources_.size());
    for (const auto& s : sources_)
        if (s) out.push_back(s.get());
    return out;
}

void AudioSystem::Add(AudioSource& source) {
    // Adding a source twice would advance it twice per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) != sources_.end()) return;
    sources_.push_back(Ref<AudioSource>(source));
    backend_->SourceAdded(source);
}

void AudioSystem::Remove(AudioSource& source) {
    auto before = sources_.size();
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
    if (sources_.size() != before) backend_->SourceRemoved(source);
}

void AudioSystem::OnRender() {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    std::vector<AudioSource*> live = sources();
    if (!paused) {
        double dt = Engine::current().clock().unscaledDeltaTime;
        for (AudioSource* s : live) s->Advance(dt);
    }
    backend_->Sync(live, masterVolume, paused);
}

}  // namespace redline
