#pragma once
// What a test in the browser may ask the running game through the page (tools/web_test.py):
// the driver's read-only answers, where a button is on the page so that it can be touched like a
// player would, and the frame figures. Nothing here changes the game but `fetch`, `link` and
// `quit`, which do what the game's own calls do, to try them in a real browser.
//
//   snapshot | prefs | log    as the driver answers them
//   where NAME                {"ok":true,"x":..,"y":..} the centre of the active object NAME on
//                             the page (as a touch's clientX, clientY)
//   figures                   {"frames":..,"median_ms":..,"p99_ms":..,"first_frame_ms":..,"scale":..}
//   figures reset             starts the frame times afresh
//   fetch URL                 starts a WebRequest of URL: {"ok":true,"index":N}
//   fetched                   {"ok":true,"fetches":[{"url","done","error","code","bytes",
//                             "picture":[w,h] or "pictureError"},...]} in the order started
//   link URL                  Links::Open(URL): {"ok":true,"opened":bool}
//   reachability              {"ok":true,"reachability":0|1|2} as Reachability::Current() says
//   quit                      Application::Quit(), as the exit page's QUIT: the run ends after
//                             this frame

#include <functional>
#include <string>
#include <string_view>

#include "app/web/web_input.h"

namespace redline {

class GameSession;

class WebProbe {
  public:
    // `placement`: where the canvas is on the page, as the backend has it.
    static void Attach(GameSession& session, std::function<CanvasPlacement()> placement);
    [[nodiscard]] static std::string Answer(std::string_view command);
};

}  // namespace redline
