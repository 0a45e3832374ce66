/*
 * Runs text commands against the live engine and answers each with a JSON object. Execute splits
 * the line, checks word counts and number ranges, and passes the words to the command methods,
 * which other code may also call directly. Pointer and text commands act at once on the current UI
 * event system, while keys go into the engine's input queue. Game time moves only in Advance, so
 * anything that needs frames to show its effect waits for the next advance.
 */
#include "app/driver.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "app/snapshot.h"
#include "platform/device/sandbox.h"
#include "platform/device/wall_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/engine/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_tree.h"

namespace redline {
namespace {

using nlohmann::json;

json Fail(std::string error) {
    return {{"ok", false}, {"error", std::move(error)}};
}
json Ok() {
    return {{"ok", true}};
}

// Splits on spaces, tabs and carriage returns, so a Windows line ending does not stick to the last
// word, and runs of blanks give no empty words. The results are views into `line` and last only as
// long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The rest of the line after the first word, trimmed: button names may hold spaces ("Level (7)").
std::string_view RestAfterFirstWord(std::string_view line) {
    // Skips leading blanks, then the first word, then the gap after it, and returns an empty view
    // if the line ends during any of these steps.
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return {};
    i = line.find_first_of(" \t", i);
    if (i == std::string_view::npos) return {};
    i = line.find_first_not_of(" \t", i);
    if (i == std::string_view::npos) return {};
    std::size_t end = line.find_last_not_of(" \t\r");
    // Blanks inside the rest are kept and those at the end are cut: "tap Level (7) " gives "Level
    // (7)".
    return line.substr(i, end - i + 1);
}

}  // namespace

json Driver::Execute(std::string_view line) {
    auto words = Words(line);
    // A blank line has no words, so this check must come before words[0] is read.
    if (words.empty()) return Fail("empty command");
    std::string_view cmd = words[0];
    if (cmd == "advance") {
        if (words.size() != 2) return Fail("usage: advance SECONDS");
        // Text that does not parse becomes -1 and fails the same range check as a negative number.
        // Writing it as !(seconds >= 0) also turns away NaN, for which every comparison is false.
        // The upper limit keeps one command to an hour of game time.
        const double seconds = ParseDouble(words[1]).value_or(-1);
        if (!(seconds >= 0) || seconds > 3600)
            return Fail("advance: \"" + std::string(words[1]) +
                        "\" is not a number of seconds from 0 to 3600");
        return Advance(seconds);
    }
    if (cmd == "tap" || cmd == "press" || cmd == "release") {
        std::string_view name = RestAfterFirstWord(line);
        if (name.empty()) return Fail("usage: " + std::string(cmd) + " NAME");
        return cmd == "tap" ? Tap(name) : cmd == "press" ? Press(name) : Release(name);
    }
    if (cmd == "type") {
        // Dropping two words leaves the text with its inner spaces: "type Name Ann Lee" puts "Ann
        // Lee" into the field called "Name". The field's own name therefore has to be a single
        // word here.
        std::string_view text = RestAfterFirstWord(RestAfterFirstWord(line));
        if (words.size() < 3 || text.empty()) return Fail("usage: type NAME TEXT");
        return Type(words[1], text);
    }
    if (cmd == "key") {
        if (words.size() != 3) return Fail("usage: key NAME down|up");
        return Key(words[1], words[2]);
    }
    if (cmd == "snapshot") return Snapshot();
    if (cmd == "prefs") return Prefs();
    if (cmd == "log") return DrainLog();
    if (cmd == "sandbox") {
        if (words.size() < 3) return Fail("usage: sandbox KEY VALUE");
        // The value is the whole rest of the line, so it may contain spaces, but the key may not.
        return SetSandbox(words[1], RestAfterFirstWord(RestAfterFirstWord(line)));
    }
    if (cmd == "clock") {
        if (words.size() > 2) return Fail("usage: clock [HOURS]");
        // Without a number the move is 0, which only reports the clock. The error below can read
        // words[1] because the default of 0 passes the check, so a failure means a second word was
        // given.
        const std::optional<double> hours = words.size() == 2 ? ParseDouble(words[1]) : 0.0;
        if (!hours || !std::isfinite(*hours) || std::fabs(*hours) > 100000)
            return Fail("clock: \"" + std::string(words[1]) + "\" is not a number of hours");
        return MoveClock(*hours);
    }
    return Fail("unknown command \"" + std::string(cmd) +
                "\" (advance, tap, press, release, type, key, snapshot, prefs, log, sandbox, clock)");
}

json Driver::Advance(double seconds) {
    // Time is rounded to whole frames: with frames of 1/60 s, 0.5 gives 30 frames, while 0.005 is
    // 0.3 of a frame and runs none. The answer carries the engine's own clock, not the requested
    // seconds.
    const auto frames = std::lround(seconds / frame_);
    for (int i = 0; i < frames; ++i) engine_.Frame(frame_);
    Scene* scene = engine_.scenes().activeScene();
    return {{"ok", true}, {"time", engine_.clock().time}, {"scene", scene ? scene->name() : ""}};
}

namespace {
// The three pointer commands differ only in what they do to the button they find.
json OnButton(std::string_view name, const char* verb, bool (UIEventSystem::*act)(Button&)) {
    // The lookup and the action fail separately, so the caller can tell a button that was not
    // found from one that was found but refused the action. `act` is a pointer to a UIEventSystem
    // method, called on the current system.
    UIEventSystem& events = UIEventSystem::Current();
    Button* button = events.FindButton(name);
    if (!button)
        return Fail(std::string(verb) + ": no active interactable button named \"" + std::string(name) +
                    "\"");
    if (!(events.*act)(*button))
        return Fail(std::string(verb) + ": \"" + std::string(name) + "\" did not take it");
    return Ok();
}
}  // namespace

json Driver::Tap(std::string_view name) {
    return OnButton(name, "tap", &UIEventSystem::Click);
}
json Driver::Press(std::string_view name) {
    return OnButton(name, "press", &UIEventSystem::Press);
}
json Driver::Release(std::string_view name) {
    return OnButton(name, "release", &UIEventSystem::Release);
}

json Driver::Type(std::string_view name, std::string_view text) {
    InputField* field = nullptr;
    // Both the node and the field itself must be interactable, and the component must be active
    // and enabled. The visit does not stop at a match, so with several fields of the same name the
    // last one visited is used.
    UiTree::Visit([&](const UiNode& node) {
        if (node.object->name != name || !node.interactable) return;
        if (auto* f = node.object->GetComponent<InputField>();
            f && f->interactable && f->isActiveAndEnabled())
            field = f;
    });
    if (!field) return Fail("type: no active text field named \"" + std::string(name) + "\"");
    // As a player would: the field takes the focus, gets the text, and the edit ends.
    UIEventSystem& events = UIEventSystem::Current();
    events.SetFocus(field);
    field->SetText(std::string(text));
    events.SetFocus(nullptr);
    return Ok();
}

json Driver::Key(std::string_view name, std::string_view state) {
    // Both words are checked before anything is queued, so a bad command leaves the input
    // untouched. Any state other than "up" that gets past the check is "down", which queues true.
    auto key = KeyFromName(name);
    if (!key) return Fail("key: unknown key \"" + std::string(name) + "\"");
    if (state != "down" && state != "up") return Fail("key: state must be down or up");
    engine_.input().Queue(*key, state == "down");
    return Ok();
}

json Driver::Snapshot() const {
    return BuildSnapshot(engine_);
}

json Driver::Prefs() const {
    // The namespace is spelled out because inside this class plain Prefs means the method itself.
    return {{"ok", true}, {"prefs", redline::Prefs::Dump()}};
}

json Driver::DrainLog() {
    auto lines = Log::Drain();
    return {{"ok", true}, {"debug", lines.debug}, {"error", lines.error}};
}

json Driver::MoveClock(double hours) {
    // The move is relative and adds up: with an offset of 5, "clock -2" stores 3. Zero skips the
    // write, and the answer reads the clock after the change.
    if (hours != 0) Sandbox::Set("clock.offset_hours", fmt::format("{}", WallClock::OffsetHours() + hours));
    return {{"ok", true},
            {"now", WallClock::LocalText(WallClock::Now())},
            {"offset_hours", WallClock::OffsetHours()}};
}

// The empty check is repeated here for callers that do not come through Execute.
json Driver::SetSandbox(std::string_view key, std::string_view value) {
    if (value.empty()) return Fail("usage: sandbox KEY VALUE");
    Sandbox::Set(std::string(key), std::string(value));
    return Ok();
}

}  // namespace redline
