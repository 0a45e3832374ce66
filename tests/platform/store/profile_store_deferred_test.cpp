// A profile this game holds but cannot make when it starts (a full disk): the game plays on in
// memory, and writes it all in once the disk takes it. (An existing profile that cannot be opened
// for writing plays from a copy of its progress the same way; tests/durability fills the disk
// under a real game for that.)

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/faulty_disk.h"
#include "platform/store/profile_schema.h"
#include "platform/store/profile_store.h"
#include "platform/store/profile_transaction.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

ProfileSchema Seeding() {
    ProfileKey levels;
    levels.name = "LevelsUnlocked";
    levels.min = 1;
    levels.max = 31;
    levels.clamp = true;
    levels.seed = true;
    return ProfileSchema({levels});
}

TEST(ProfileStoreDeferred, FreshProfileOnAFullDiskIsMadeOnceThereIsRoom) {
    test::FaultyDisk disk;
    test::TempDir dir;
    disk.Fill(true);
    Log::Clear();
    ProfileStore store(dir.path(), Seeding());
    EXPECT_TRUE(store.Health().savesFailing);
    EXPECT_FALSE(store.Health().unsaved);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "profile.db"));
    EXPECT_EQ(store.GetInt("LevelsUnlocked"), 1);
    {
        ProfileTransaction purchase(store);
        store.SetInt("TotalMoney", 200);
        store.SetString("BikeUnlocked2", "true");
    }
    EXPECT_FALSE(store.RetrySaves());
    EXPECT_TRUE(store.Health().savesFailing);

    disk.Fill(false);
    EXPECT_TRUE(store.RetrySaves());
    EXPECT_FALSE(store.Health().savesFailing);
    EXPECT_EQ(store.File(), dir.path() / "profile.db");
    store.SetInt("SelectedBike", 2);  // later writes go to the file
    const auto errors = Log::Drain().error;
    ASSERT_EQ(errors.size(), 2u);  // the failure, and the save that got through
    EXPECT_NE(errors[1].find("saved again"), std::string::npos) << errors[1];
    EXPECT_EQ(store.GetInt("TotalMoney"), 200);
}

}  // namespace
}  // namespace redline
