#pragma once
// The shift light above the dial: a row of lamps that light one after another as the shift point
// nears, ending in the "now" lamp. It is led by time, not by engine speed: the needle climbs three
// to five times faster in first gear than in third, so a fixed rpm lead would come too late in one
// gear and far too early in the others. The "now" lamp lights from the moment a press made
// `leadSeconds` later lands on the shift point, as forecast from the needle's climb; the lead is
// the player's setting (ShiftLightPrefs), and so is the beep that may sound with it.
//
// A lamp object is shown only while it is lit, over an unlit socket of its own shape: the row reads
// by position and shape (round lamps, then the wide "now" lamp) as well as by colour.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "race_flow/needle_forecast.h"

namespace redline {

class AudioSource;
class BikeControl;
class GameObject;

class ShiftLight : public Component {
  public:
    static constexpr float kLampStep = 0.15f;  // s of forecast between two lamps

    // ---- set up in the scene ----
    std::vector<Ref<GameObject>> ShiftLamps;  // "ShiftLamp1" ... lit in this order
    Ref<GameObject> ShiftLampGo;
    Ref<AudioSource> beepSource;
    std::shared_ptr<const AudioClip> beepClip;

    // ---- handed over by the race controller ----
    Ref<BikeControl> bike;

    // ---- run time ----
    float leadSeconds = 0.2f;            // from the profile at start
    bool beep = false;                   // from the profile at start
    std::optional<float> secondsToMark;  // s until the needle reaches the shift point, as forecast
    int litLamps = 0;
    bool go = false;

    ShiftLight() = default;
    ShiftLight(const ShiftLight&) = default;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void Describe(nlohmann::json& fields) const override;

    // How many of `lamps` lamps a forecast of `seconds` to the mark lights with this lead.
    [[nodiscard]] static int LampsLit(std::optional<float> seconds, float lead, int lamps);

  private:
    [[nodiscard]] bool InShiftingGear() const;
    void Light(int lamps, bool now);

    NeedleForecast forecast_;
};

}  // namespace redline
