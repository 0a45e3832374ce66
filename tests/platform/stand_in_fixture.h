#pragma once
// A stand-in of an outside service tested on a profile kept in a scratch folder, so a test can start
// the game again (a new engine) and find what the stand-in kept.

#include <gtest/gtest.h>

#include <optional>

#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/store/store_test_files.h"

namespace redline::test {

class StandInTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::optional<Engine> engine;

    void SetUp() override {
        Sandbox::Clear();
        Log::Clear();
        ASSERT_TRUE(Prefs::Open(dir.path()));
        Launch();
    }
    void TearDown() override {
        engine.reset();
        Prefs::UseMemory();
        Sandbox::Clear();
    }
    // A new run of the game on the same profile.
    void Launch() {
        engine.reset();
        engine.emplace();
        Started();
    }
    // What a test's launch does once the engine is up.
    virtual void Started() {}
    void Advance(double s) { engine->Advance(s); }
};

}  // namespace redline::test
