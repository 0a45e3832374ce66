// The ghost as a player sees it: a second run of a level with a best run shows a see-through bike
// riding ahead of a slower player, and the result page shows the ghost's timeslip beside the
// race's. REDLINE_SHOT_DIR, when set, receives the pictures as PNG files to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/autoplay/race_bot.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "frame_grabber.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "race_flow/game_manager.h"
#include "race_flow/ghost_rider.h"
#include "race_flow/race_session.h"
#include "race_flow/timeslip_board.h"
#include "race_flow/timeslip_text.h"
#include "support/virtual_display.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace redline;
using namespace redline::testing;

namespace {

void Keep(const Picture& p, const std::string& name) {
    const char* dir = std::getenv("REDLINE_SHOT_DIR");
    if (!dir) return;
    const std::string file = (std::filesystem::path(dir) / (name + ".png")).string();
    stbi_write_png(file.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3);
}

TEST(GhostWindow, ASeeThroughGhostRidesAheadAndItsTimeslipShowsOnTheResultPage) {
    std::string why;
    if (!EnsureDisplay(&why)) GTEST_SKIP() << why;
    FrameGrabber grab;
    ASSERT_TRUE(grab.Open(960, 540));
    RaceSession session;
    Engine engine;
    Options o;
    o.memoryProfile = true;
    ASSERT_TRUE(PrepareRun(o, engine, session));
    if (!engine.scenes().IsRegistered("City_Morning")) GTEST_SKIP() << "the track scenes are not built yet";

    RaceResult best = RaceBot(engine, session, {.level = 2, .bike = 1, .scene = "City_Morning"}).Play();
    ASSERT_TRUE(best.playerTime);

    // Shifting early, the player falls behind the ghost of the first run.
    RaceSetup setup{.level = 2, .bike = 1, .policy = ShiftPolicy::Early, .scene = "City_Morning"};
    int ghostPixels = -1;
    setup.onFrame = [&](const GameManager& m) {
        if (ghostPixels >= 0 || m.PlayerPosition < 190 || !m.Ghost) return;
        const Picture race = grab.Grab();
        m.Ghost->gameObject().SetActive(false);
        const Picture without = grab.Grab();
        m.Ghost->gameObject().SetActive(true);
        ghostPixels = race.CountDifferent(without, 8);
        Keep(race, "ghost_race");
    };
    RaceBot(engine, session, setup).Play();
    EXPECT_GT(ghostPixels, 960 * 540 / 1000) << "the ghost shows";

    engine.Advance(3);
    const auto* board = GameObject::FindObjectOfType<TimeslipBoard>();
    ASSERT_TRUE(board && board->GhostSlipElapsed && board->SlipElapsed);
    ASSERT_TRUE(session.ghostRace);
    EXPECT_EQ(board->GhostSlipElapsed->text, TimeslipText::Seconds(session.ghostRace->player.elapsed));
    EXPECT_NE(board->GhostSlipElapsed->text, board->SlipElapsed->text) << "the ghost was the faster run";
    Keep(grab.Grab(), "ghost_result");
}

}  // namespace
