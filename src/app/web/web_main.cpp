// The browser build's main(): the game on the page's canvas, its profile in IndexedDB. The
// command line comes from the page's address (page.js: "?seed=3&verbose" is --seed 3 --verbose).
// main returns once the first frame is handed to the browser; the run goes on in its frame
// callback, so the backend and the session live on the heap for the life of the page.

#include <chrono>
#include <iostream>

#include "app/options.h"
#include "app/session/game_session.h"
#include "app/web/web_backend.h"
#include "app/web/web_page.h"
#include "app/web/web_probe.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_lock.h"
#include "platform/store/profile_store.h"

int main(int argc, char** argv) {
    using namespace redline;
    const auto started = std::chrono::steady_clock::now();
    ParsedOptions parsed = ParseOptions(argc, argv);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        if (*parsed.exitCode != 0) WebPage::ShowMessage(parsed.message);
        return *parsed.exitCode;
    }
    const Options& o = parsed.options;
    if (o.headless || o.drive || o.autoplay || o.campaign || o.matrix || !o.screenshot.empty()) {
        WebPage::ShowMessage("The bots, the driver and screenshots run in the desktop build only.");
        return 2;
    }
    // Another tab of the game has the profile: this one says so instead of writing over it.
    ProfileLock::UseOutsideLock(&WebPage::HoldsProfile, "in another tab of this browser");
    ProfileStore::OnCommitted(&WebPage::SaveProfile);

    auto* backend = new WebBackend();
    auto* session = new GameSession(o, *backend, started);
    if (!session->Start()) {
        // A refused profile has said why already (ShowStartError).
        if (Prefs::Health().refused.empty())
            WebPage::ShowMessage("The game could not start; the browser's console says why.");
        return 1;
    }
    WebProbe::Attach(*session, [backend] { return backend->placement(); });
    // The game quit (its exit page's QUIT): a page cannot close its own tab, so it does what it
    // can. The profile is written already; the sound, full screen and the wake lock go, the page
    // says so, and the tab goes back to the page before the game where there is one.
    backend->OnFinished([session, backend] {
        session->Finish();
        backend->StopDevices();
        WebPage::ShowMessage("Thanks for playing. Reload the page to play again.");
        WebPage::Leave();
    });
    backend->RunFrames([session] { return session->Tick(); });
    return 0;
}
