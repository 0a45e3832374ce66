/*
 * Plays or stops the AudioSource that Start looks up on the same object; while there is none, a
 * press or release is only logged.
 */
#include "race/horn_script.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace redline {

void HornScript::Start() {
    audioSource = gameObject().GetComponent<AudioSource>();
}

void HornScript::HornSound(bool horn) {
    Log::Debug(horn ? "Horn True" : "Horn False");
    if (!audioSource) return;
    if (horn)
        audioSource->Play();
    else
        audioSource->Stop();
}

}  // namespace redline
