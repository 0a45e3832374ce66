#pragma once
// A change that is one thing to the player (a purchase: the coins and the bike; a payout: the coins,
// the bonus and the next level; a reward from the reward dispatcher: the coins and its flag) is made
// inside one of these scopes, and lands on disk whole or not at all.
//
// The scope begins an IMMEDIATE transaction, so the reads in it and its writes see one snapshot
// that no other connection can change in between. A scope opened inside another joins it: only the
// outermost commits, when it ends. If a save fails, the whole change is kept in memory and retried
// as one (see ProfileStore); if the scope is left by an exception, the change is dropped.

#include <memory>

namespace redline {

class ProfileStore;

class ProfileTransaction {
  public:
    explicit ProfileTransaction(ProfileStore& store);
    // The store is kept alive by the scope, so that a profile replaced meanwhile (Prefs::Open) still
    // ends this transaction on the store it began on.
    explicit ProfileTransaction(std::shared_ptr<ProfileStore> store);
    ~ProfileTransaction();

    ProfileTransaction(const ProfileTransaction&) = delete;
    ProfileTransaction& operator=(const ProfileTransaction&) = delete;

  private:
    std::shared_ptr<ProfileStore> keep_;
    ProfileStore& store_;
    int exceptions_;
};

}  // namespace redline
