// Verification: a replay edited by hand (its inputs, its record of the race or its timeslip) fails
// at the step where the edit first shows; a replay this program cannot run (another format, another
// program version, other content, damaged bytes) is refused with a sentence saying why; and
// `redline --headless --verify-replay FILE` says all of it, with an exit code a server can use.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/replay_file.h"
#include "app/replay_run.h"
#include "app/replay_verifier.h"
#include "param_names.h"
#include "race_flow/replay_check.h"
#include "race_flow/replay_codec.h"
#include "race_flow/replay_compat.h"
#include "recorded_race.h"

namespace redline::testing {
namespace {

// Played on the first call and shared by the tests after it, so the race is recorded once. It is
// const: a test that edits the replay takes a copy and leaves the recorded one as it was.
const Replay& Recorded() {
    static const std::shared_ptr<const Replay> replay = RecordRace({.level = 5, .bike = 3});
    return *replay;
}

// Only the inputs drive the rerun, and its outcome is compared with what the edited replay claims.
// A changed input thus shows against the old record, and a changed record against the unchanged
// race. The long frames of a third of a second just get through the race sooner.
std::optional<ReplayDifference> Verify(const Replay& edited) {
    ReplayRun run(std::make_shared<const Replay>(edited));
    EXPECT_TRUE(run.Start()) << run.refused();
    run.RunToEnd(1.0 / 3);
    return FirstDifference(edited, run.Rerun());
}

// `nth` counts from 0 and goes down only on an input of the wanted control, because `&&` skips the
// decrement for the others. With `nth` 1 the first match compares 1 with 0 and passes on, and the
// second compares 0 and returns its index. Without a match the test is marked failed, but the
// caller goes on with index 0.
std::size_t IndexOf(const Replay& r, RaceControl control, int nth = 0) {
    for (std::size_t i = 0; i < r.inputs.size(); ++i)
        if (r.inputs[i].control == control && nth-- == 0) return i;
    ADD_FAILURE() << "no " << NameOf(control) << " input";
    return 0;
}

struct Edit {
    const char* name;
    // The edit works out the expected step itself, since that depends on where this race's inputs
    // and times fell.
    std::function<std::uint32_t(Replay&)> apply;  // edits the replay; the step it should fail at
};
void PrintTo(const Edit& e, std::ostream* os) {
    *os << e.name;
}

class EditedReplay : public ::testing::TestWithParam<Edit> {};

TEST_P(EditedReplay, FailsAtTheStepTheEditFirstShows) {
    ASSERT_TRUE(Recorded().figures.player.elapsed);
    // Checked before editing: if the untouched race already parted from its record, a difference
    // found below would prove nothing about the edit.
    ASSERT_FALSE(Verify(Recorded())) << "the race as recorded runs again exactly";
    Replay edited = Recorded();
    const std::uint32_t step = GetParam().apply(edited);
    const std::optional<ReplayDifference> parted = Verify(edited);
    ASSERT_TRUE(parted) << "an edited replay never passes";
    EXPECT_EQ(parted->step, step) << parted->what;
}

// The first four edits change the inputs, so the race itself runs differently; the last four leave
// the race alone and falsify what the replay says of it. Each lambda runs inside its test, so
// listing them here records no race.
INSTANTIATE_TEST_SUITE_P(
    Replay, EditedReplay,
    ::testing::Values(Edit{"second_shift_tapped_ten_steps_earlier",
                           [](Replay& r) {
                               // The second shift, as the count starts at 0. The returned step is
                               // the new, earlier one: there the rerun already shifts while the
                               // record does not.
                               RaceInput& shift = r.inputs[IndexOf(r, RaceControl::Shift, 1)];
                               shift.step -= 10;
                               return shift.step;
                           }},
                      Edit{"first_shift_left_out",
                           [](Replay& r) {
                               const std::size_t i = IndexOf(r, RaceControl::Shift);
                               // Read before the erase, after which index `i` holds the following
                               // input, if there is one.
                               const std::uint32_t step = r.inputs[i].step;
                               r.inputs.erase(r.inputs.begin() + static_cast<std::ptrdiff_t>(i));
                               return step;
                           }},
                      Edit{"accelerator_released_a_step_late",
                           [](Replay& r) {
                               RaceInput& off = r.inputs[IndexOf(r, RaceControl::RevOff)];
                               // The postfix increment returns the old step: the record has the
                               // accelerator released there, and the rerun still holds it.
                               return off.step++;
                           }},
                      Edit{"nitro_pressed_at_once",
                           [](Replay& r) {
                               // Fifty steps of 0.02 s, so one second after the step the ghost's
                               // poses start from.
                               const std::uint32_t step = r.ghostFrom + 50;
                               // Put in front and then sorted by step. The stable sort keeps
                               // inputs of the same step in their recorded order, with the new one
                               // ahead of them.
                               r.inputs.insert(r.inputs.begin(), RaceInput{step, RaceControl::NitroOn});
                               std::stable_sort(
                                   r.inputs.begin(), r.inputs.end(),
                                   [](const RaceInput& a, const RaceInput& b) { return a.step < b.step; });
                               return step;
                           }},
                      Edit{"the_record_of_step_700",
                           [](Replay& r) {
                               // One flipped bit is the smallest change an entry can have. The
                               // trace holds one entry per step, so the index is also the step
                               // expected to fail; the race must be longer than 700 steps.
                               r.trace[700] ^= 1;
                               return 700u;
                           }},
                      Edit{"the_players_elapsed_time_a_hundredth_better",
                           [](Replay& r) {
                               *r.figures.player.elapsed -= 0.01f;
                               // The record now claims the line at the first step that starts after the new
                               // time.
                               return r.ghostFrom + static_cast<std::uint32_t>(
                                                        std::ceil(*r.figures.player.elapsed / 0.02f));
                           }},
                      Edit{"a_shift_graded_perfect",
                           [](Replay& r) {
                               // The grade is swapped, not just set, so that it changes whichever
                               // of the two was recorded. For a shift at 3.00 s the expected step
                               // is `ghostFrom` + 150 + 1. Rounding keeps a quotient such as
                               // 149.9999 from losing a step.
                               ShiftRecord& shift = r.figures.shifts.at(1);
                               shift.grade = shift.grade == ShiftType::PerfectShift ? ShiftType::GoodShift
                                                                                    : ShiftType::PerfectShift;
                               // Graded on the clock of the step before the one the tap took effect in.
                               return r.ghostFrom +
                                      static_cast<std::uint32_t>(std::lround(shift.seconds / 0.02)) + 1;
                           }},
                      Edit{"the_ghost_a_millimetre_ahead_at_the_launch",
                           [](Replay& r) {
                               // Ghost distances count in tenths of a millimetre, so 10 is one
                               // millimetre. The first pose belongs to step `ghostFrom`.
                               r.ghost.front().z += 10;
                               return r.ghostFrom;
                           }}),
    PrintedName());

TEST(ReplayCodec, BytesGiveBackTheReplayTheyWereMadeOfAndAQuarterMileIsAFewKilobytes) {
    const Replay& r = Recorded();
    const std::string bytes = ReplayCodec::Encode(r);
    const ReplayCodec::Decoded back = ReplayCodec::Decode(bytes);
    ASSERT_TRUE(back.replay) << back.error;
    // Equal bytes cover whatever the codec writes, including fields the checks below do not name.
    EXPECT_EQ(ReplayCodec::Encode(*back.replay), bytes);
    EXPECT_FALSE(FirstDifference(r, *back.replay));
    EXPECT_EQ(back.replay->inputs, r.inputs);
    EXPECT_EQ(back.replay->ghost, r.ghost);
    EXPECT_EQ(back.replay->program, ProgramVersion());
    EXPECT_LT(bytes.size(), 8000u);
}

TEST(ReplayCodec, EveryCutOfTheBytesIsRefusedAsDamagedNeverRead) {
    const std::string bytes = ReplayCodec::Encode(Recorded());
    // Takes each length from no bytes up to one short of the whole.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const ReplayCodec::Decoded d = ReplayCodec::Decode(std::string_view(bytes).substr(0, n));
        ASSERT_FALSE(d.replay) << "cut at " << n;
        ASSERT_FALSE(d.error.empty());
    }
    // The opposite case: a complete replay with a single byte too many is refused as well.
    EXPECT_NE(ReplayCodec::Decode(bytes + "x").error.find("goes on after the replay"), std::string::npos);
}

struct Refusal {
    const char* name;
    // A function, so that the shared race is recorded when the test runs and not while the cases
    // are being registered.
    std::function<std::string()> bytes;
    const char* says;
};
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class RefusedReplay : public ::testing::TestWithParam<Refusal> {};

// Refused before anything runs, with the reason in the sentence.
TEST_P(RefusedReplay, IsToldWhy) {
    // A refusal can come from either of two places: the decoder, which then gives no replay, or
    // the start of the run, for bytes that decode well. The sentence is taken from whichever
    // refused.
    const ReplayCodec::Decoded d = ReplayCodec::Decode(GetParam().bytes());
    std::string why = d.error;
    if (d.replay) {
        ReplayRun run(std::make_shared<const Replay>(*d.replay));
        EXPECT_FALSE(run.Start());
        why = run.refused();
    }
    EXPECT_NE(why.find(GetParam().says), std::string::npos) << why;
}

// Encodes after the edit, so the bytes are well formed and only the edited field gives cause for
// refusal.
std::string Edited(const std::function<void(Replay&)>& edit) {
    Replay r = Recorded();
    edit(r);
    return ReplayCodec::Encode(r);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, RefusedReplay,
    ::testing::Values(
        Refusal{"an_older_format",
                [] {
                    std::string b = ReplayCodec::Encode(Recorded());
                    // The format number follows the four letters that open the bytes. Nothing else
                    // changes, so the sentence has to speak of the format and not of damage.
                    b[4] = 0;
                    return b;
                },
                "a replay of format 0, and this game reads format 1 only"},
        Refusal{"a_newer_format",
                [] {
                    std::string b = ReplayCodec::Encode(Recorded());
                    b[4] = 7;
                    return b;
                },
                "format 7"},
        Refusal{"another_program_version", [] { return Edited([](Replay& r) { r.program = "0.0.1"; }); },
                "recorded by redline 0.0.1"},
        Refusal{"other_bikes_or_levels", [] { return Edited([](Replay& r) { r.content ^= 1; }); },
                "other bikes or levels"},
        Refusal{"a_level_this_game_lacks", [] { return Edited([](Replay& r) { r.level = 77; }); },
                "level 77"},
        Refusal{"an_unknown_track", [] { return Edited([](Replay& r) { r.scene = "Moon_Night"; }); },
                "\"Moon_Night\""},
        Refusal{"another_opponent", [] { return Edited([](Replay& r) { r.opponent = "Opponent99"; }); },
                "against \"Opponent99\""},
        Refusal{"not_a_replay", [] { return std::string("PNG\x89 and so on"); }, "not a replay"},
        Refusal{
            "an_unknown_control",
            [] { return Edited([](Replay& r) { r.inputs.front().control = static_cast<RaceControl>(9); }); },
            "the control 9"},
        Refusal{"an_input_after_the_race",
                [] { return Edited([](Replay& r) { r.inputs.back().step = r.steps + 5; }); }, "after the"}),
    PrintedName());

// ---- the command line ----

struct Program {
    int exit = 0;
    std::string out;
};

Program RunRedline(const std::string& arguments) {
    // Error output is joined to standard output, so `out` holds both. The line goes through a
    // shell, which is why callers put file paths in single quotes.
    const std::string command = std::string(REDLINE_BINARY) + " " + arguments + " 2>&1";
    Program p;
    FILE* pipe = popen(command.c_str(), "r");
    // A line longer than 511 characters arrives in pieces and is joined again in `out`. Reading
    // goes on to the end of the output before the pipe is closed.
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) p.out += buffer;
    // `pclose` waits for the program and returns its wait status, from which the exit code is
    // taken; -1 stands for a command that could not be started.
    p.exit = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    return p;
}

class VerifyCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("redline-verify-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = dir / name;
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before another process opens the file.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::filesystem::path dir;
};

TEST_F(VerifyCommand, AnExportedRaceMatchesAndAnEditedOneFailsAtItsStep) {
    const std::string file = (dir / "race.rdrp").string();
    Program raced = RunRedline("--headless --autoplay --level 2 --bike 1 --export-replay '" + file + "'");
    ASSERT_EQ(raced.exit, 0) << raced.out;
    Program ok = RunRedline("--headless --verify-replay '" + file + "'");
    EXPECT_EQ(ok.exit, ReplayVerifier::kMatches) << ok.out;
    EXPECT_NE(ok.out.find("matches the simulation exactly"), std::string::npos) << ok.out;

    ReplayFile::Loaded loaded = ReplayFile::Load(file);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    Replay edited = *loaded.replay;
    RaceInput& shift = edited.inputs[IndexOf(edited, RaceControl::Shift)];
    // `shift` refers into `edited`, so this changes the replay that is saved next over the
    // exported file.
    shift.step += 3;
    ASSERT_EQ(ReplayFile::Save(file, edited), "");
    Program bad = RunRedline("--headless --verify-replay '" + file + "' --json");
    EXPECT_EQ(bad.exit, ReplayVerifier::kDiffers) << bad.out;
    // `out` also carries the error output, so this parses only if the program prints nothing
    // besides the JSON.
    const nlohmann::json j = nlohmann::json::parse(bad.out);
    EXPECT_FALSE(j["matches"].get<bool>());
    // `shift.step` is already the moved one. A tap recorded at step 400 now stands at 403, and the
    // rerun parts from the record at 400.
    EXPECT_EQ(j["step"].get<std::uint32_t>(), shift.step - 3) << "the tap that is no longer there";
}

TEST_F(VerifyCommand, FilesThatAreNoReplayOrFromAnotherVersionAreRefusedWithoutACrash) {
    // Besides the three written files, the list has a path where nothing exists and the directory
    // itself, which cannot be read as a file.
    for (const std::string& file : {Write("empty.rdrp", ""), Write("text.rdrp", "hello"),
                                    Write("future.rdrp",
                                          [] {
                                              std::string b = ReplayCodec::Encode(Recorded());
                                              // The format just after the one this game reads.
                                              b[4] = 2;
                                              return b;
                                          }()),
                                    (dir / "missing.rdrp").string(), dir.string()}) {
        Program p = RunRedline("--headless --verify-replay '" + file + "'");
        EXPECT_EQ(p.exit, ReplayVerifier::kRefused) << file << ": " << p.out;
        EXPECT_NE(p.out.find("redline: replay " + file), std::string::npos) << p.out;
    }
    // This file decodes well and is refused for its program version alone.
    EXPECT_NE(RunRedline("--headless --verify-replay '" +
                         Write("f.rdrp", Edited([](Replay& r) { r.program = "9.9"; })) + "'")
                  .out.find("recorded by redline 9.9"),
              std::string::npos);
}

}  // namespace
}  // namespace redline::testing
