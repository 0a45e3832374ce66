/*
 * Checks that an object created in a fresh engine is found by name.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace redline;

TEST(EngineSmoke, CreatesObject) {
    Engine e;
    auto& go = GameObject::Create("a");
    EXPECT_EQ(GameObject::Find("a"), &go);
}
