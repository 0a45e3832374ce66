// Any bytes as the automation driver's input, line by line, as `redline --headless --drive` reads
// it, against a small scene with buttons, a hidden button and a text field. Every non-blank line
// gets one answer, an object with "ok" (and "error" text when false) that writes out as one line
// of JSON.
//
// fuzz-links: redline_app

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_node.h"

using namespace redline;
using nlohmann::json;

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

void BuildScene(Scene&) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    for (const char* name : {"ShowMenu(1)", "Level (7)", "Hidden()"}) {
        GameObject& node = CreateUiNode(canvas.transform(), name, {0.5f, 0.5f}, {0, 0}, {200, 80});
        node.AddComponent<Button>().onClick.AddListener([] { Log::Debug("------- clicked"); });
        if (std::string_view(name) == "Hidden()") node.SetActive(false);
    }
    CreateUiNode(canvas.transform(), "NameText", {0.5f, 0.5f}, {0, -100}, {300, 60})
        .AddComponent<InputField>()
        .characterLimit = 12;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        Log::SetStderrLevel(LogLevel::Off);
        return true;
    }();
    (void)once;
    Log::Clear();
    Sandbox::Clear();
    Prefs::UseMemory();
    Engine engine;
    engine.scenes().Register("Menu", 1, BuildScene);
    Check(engine.Boot("Menu"));
    // Frames of a quarter second rather than the driver's 1/60, so that "advance 3600" stays quick.
    Driver driver(engine, 0.25);

    // The loop of RunDriver (app/headless_runner.cpp), with the same blank-line rule and output.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const json answer = driver.Execute(line);
        const std::string written = answer.dump(-1, ' ', false, json::error_handler_t::replace);
        Check(written.find('\n') == std::string::npos);
        Check(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean());
        if (!answer["ok"].get<bool>()) Check(answer.contains("error") && answer["error"].is_string());
        Check(json::accept(written));
    }
    Sandbox::Clear();
    return 0;
}
