#pragma once
// The page's event handlers (html5.h) that feed WebInput: touches, mouse and wheel on the canvas,
// keys on the window. Each handler tells the browser not to act on what the game took.

namespace redline {

class WebInput;

// `input` must stay until StopEvents.
void ListenForEvents(const char* canvasSelector, WebInput& input);
void StopEvents(const char* canvasSelector);

}  // namespace redline
