/*
 * Answers text commands from the page with JSON about the running game. Attach stores the session
 * and the canvas placement in one static record; the exported C function passes a command to
 * Answer, which picks a branch and returns the reply as text. Fetches started by one command stay
 * in that record, so a later command can report how they went. Until a session is attached, each
 * command gets the same error.
 */
#include "app/web/web_probe.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/driver.h"
#include "app/session/game_session.h"
#include "platform/device/application.h"
#include "platform/device/links.h"
#include "platform/engine/game_object.h"
#include "platform/net/reachability.h"
#include "platform/net/web_request.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_tree.h"

namespace redline {
namespace {

// The session is only pointed to, so it must outlive the questions asked about it.
struct Attached {
    GameSession* session = nullptr;
    std::function<CanvasPlacement()> placement;
    std::vector<WebRequest> fetches;
};

// Built at first use, so a question that comes before Attach finds a null session instead of an
// unmade record.
Attached& Current() {
    static Attached attached;
    return attached;
}

nlohmann::json Where(std::string_view name) {
    const Attached& a = Current();
    nlohmann::json found = {{"ok", false}, {"error", "no active object named " + std::string(name)}};
    const CanvasPlacement placement = a.placement ? a.placement() : CanvasPlacement{};
    // The top-most of that name: later nodes lie on top.
    UiTree::Visit([&](const UiNode& node) {
        if (node.object->name != name) return;
        // The centre passes through three spaces: the node's own rectangle to its canvas, the
        // canvas to the screen, then the screen to the page.
        const Vector2 centre =
            node.canvas->CanvasToScreen(node.placement.toCanvas.Apply(node.placement.rect.center()));
        const Vector2 page = PagePointOf(placement, centre);
        // Each match overwrites the one before: of two active objects with the name, the one
        // visited second is reported.
        found = {{"ok", true}, {"x", page.x}, {"y", page.y}};
    });
    return found;
}

nlohmann::json Fetched() {
    nlohmann::json list = nlohmann::json::array();
    for (const WebRequest& r : Current().fetches) {
        nlohmann::json f = {{"url", r.url()}, {"done", r.isDone()}, {"code", r.responseCode()}};
        f["error"] = r.error() ? nlohmann::json(*r.error()) : nlohmann::json();
        if (r.isDone()) {
            // Size and picture are added only once the fetch is done; a body that gives no sprite
            // reports pictureError beside its bytes.
            f["bytes"] = r.text().size();
            if (Sprite s = r.sprite())
                f["picture"] = {s.picture->width, s.picture->height};
            else
                f["pictureError"] = r.pictureError();
        }
        list.push_back(std::move(f));
    }
    return {{"ok", true}, {"fetches", std::move(list)}};
}

}  // namespace

void WebProbe::Attach(GameSession& session, std::function<CanvasPlacement()> placement) {
    // The whole record is replaced, so attaching again drops earlier fetches and their numbering
    // restarts at 0.
    Current() = {&session, std::move(placement), {}};
}

std::string WebProbe::Answer(std::string_view command) {
    GameSession* session = Current().session;
    if (!session) return R"({"ok":false,"error":"the game has not started"})";
    Driver driver(session->engine());
    nlohmann::json answer;
    if (command == "snapshot") {
        answer = driver.Snapshot();
    } else if (command == "prefs") {
        answer = driver.Prefs();
    } else if (command == "log") {
        answer = driver.DrainLog();
    } else if (command.starts_with("where ")) {
        answer = Where(command.substr(6));
    } else if (command == "figures" || command == "figures reset") {
        FrameTimer& frames = session->frameTimes();
        answer = {{"ok", true},
                  {"frames", frames.count()},
                  {"median_ms", frames.Percentile(50)},
                  {"p99_ms", frames.Percentile(99)},
                  {"first_frame_ms", session->firstFrameSeconds() * 1000},
                  {"scale", session->renderScale()}};
        // Cleared after the answer is filled, so the reply to a reset still carries the figures
        // gathered up to then.
        if (command == "figures reset") frames.Clear();
    } else if (command.starts_with("fetch ")) {
        Current().fetches.push_back(WebRequest::Get(std::string(command.substr(6))));
        // The index is the place in the list `fetched` returns: the first fetch gets 0, the second
        // 1.
        answer = {{"ok", true}, {"index", Current().fetches.size() - 1}};
    } else if (command == "fetched") {
        answer = Fetched();
    } else if (command == "reachability") {
        answer = {{"ok", true}, {"reachability", static_cast<int>(Reachability::Current())}};
    } else if (command == "quit") {
        Application::Quit();
        answer = {{"ok", true}};
    } else if (command.starts_with("link ")) {
        answer = {{"ok", true}, {"opened", Links::Open(command.substr(5))}};
    } else {
        answer = {{"ok", false}, {"error", "unknown question: " + std::string(command)}};
    }
    // Commands are echoed in some answers and may hold broken UTF-8; `replace` substitutes such
    // bytes where the default handler would throw.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace redline

// The static string keeps the returned pointer valid after the call, but the next call overwrites
// it, so the caller must copy the text first. A null command is treated as an empty one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* redline_web_probe(const char* command) {
    static std::string answer;
    answer = redline::WebProbe::Answer(command ? command : "");
    return answer.c_str();
}
