#pragma once
// The automation driver: one command per line, one JSON answer per line. The same object runs
// behind `redline --headless --drive` and inside scenario tests.
//
//   advance SECONDS       frames of 1/60 s           -> {"ok":true,"time":..,"scene":".."}
//   tap NAME              click an active interactable button
//   press NAME / release NAME   pointer down / up on it
//   type NAME TEXT        focus an active text field, put TEXT in it and end the edit
//   key NAME down|up      Space, N, Escape, P, PageUp, PageDown, C, E, G, R
//   snapshot              scene, time, time scale, active objects, texts, fills, component fields
//   prefs                 the profile
//   log                   debug and error lines since the last call
//   sandbox KEY VALUE     a setting of the service stand-ins

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace redline {

class Engine;

class Driver {
  public:
    explicit Driver(Engine& engine, double frameSeconds = 1.0 / 60.0)
        : engine_(engine), frame_(frameSeconds) {}

    // Answers one command line.
    [[nodiscard]] nlohmann::json Execute(std::string_view line);

    // The commands, for callers that already have the words.
    nlohmann::json Advance(double seconds);
    nlohmann::json Tap(std::string_view name);
    nlohmann::json Press(std::string_view name);
    nlohmann::json Release(std::string_view name);
    nlohmann::json Type(std::string_view name, std::string_view text);
    nlohmann::json Key(std::string_view name, std::string_view state);
    [[nodiscard]] nlohmann::json Snapshot() const;
    [[nodiscard]] nlohmann::json Prefs() const;
    nlohmann::json DrainLog();
    nlohmann::json SetSandbox(std::string_view key, std::string_view value);

  private:
    Engine& engine_;
    double frame_;
};

}  // namespace redline
