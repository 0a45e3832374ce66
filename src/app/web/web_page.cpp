/*
 * Carries the static calls of WebPage across to JavaScript: an EM_JS function holds the script
 * body, and the method converts the argument or result around it. Booleans cross as 0 or 1 and
 * text as a pointer. Nothing is kept on this side, so each question is put to RedlinePage anew,
 * and that object must exist before the first call.
 */
#include "app/web/web_page.h"

#include <emscripten/emscripten.h>

// The page's side of these lives in page.js (RedlinePage); these only call it.
EM_JS(void, redline_page_fullscreen, (), { RedlinePage.goLandscapeFullScreen(); });
EM_JS(void, redline_page_leave_fullscreen, (), { RedlinePage.leaveFullScreen(); });
EM_JS(int, redline_page_is_fullscreen, (), { return RedlinePage.isFullScreen() ? 1 : 0; });
EM_JS(void, redline_page_keep_awake, (int on), { RedlinePage.keepAwake(!!on); });
// UTF8ToString copies the text into a JavaScript string, so the pointer need only hold until this
// call returns.
EM_JS(void, redline_page_message, (const char* text), { RedlinePage.showMessage(UTF8ToString(text)); });
EM_JS(void, redline_page_save_profile, (), { RedlinePage.saveProfile(); });
// A property, not a call: while it is unset the answer is 0.
EM_JS(int, redline_page_holds_profile, (), { return RedlinePage.holdsProfile ? 1 : 0; });
EM_JS(void, redline_page_leave, (), { RedlinePage.leave(); });
EM_JS(void, redline_page_first_frame, (), { RedlinePage.firstFrame(); });

namespace redline {

void WebPage::GoLandscapeFullScreen() {
    redline_page_fullscreen();
}

void WebPage::LeaveFullScreen() {
    redline_page_leave_fullscreen();
}

bool WebPage::IsFullScreen() {
    return redline_page_is_fullscreen() != 0;
}

void WebPage::KeepAwake(bool on) {
    redline_page_keep_awake(on ? 1 : 0);
}

void WebPage::ShowMessage(const std::string& text) {
    redline_page_message(text.c_str());
}

void WebPage::SaveProfile() {
    redline_page_save_profile();
}

bool WebPage::HoldsProfile() {
    return redline_page_holds_profile() != 0;
}

void WebPage::Leave() {
    redline_page_leave();
}

void WebPage::FirstFrameDrawn() {
    redline_page_first_frame();
}

}  // namespace redline
