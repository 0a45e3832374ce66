#include "platform/store/profile_transaction.h"

#include <exception>

#include "platform/store/profile_store.h"

namespace redline {

ProfileTransaction::ProfileTransaction(ProfileStore& store)
    : store_(store), exceptions_(std::uncaught_exceptions()) {
    store_.Begin();
}

ProfileTransaction::ProfileTransaction(std::shared_ptr<ProfileStore> store)
    : keep_(std::move(store)), store_(*keep_), exceptions_(std::uncaught_exceptions()) {
    store_.Begin();
}

ProfileTransaction::~ProfileTransaction() {
    // More exceptions in flight than at the start: the change was cut short and must not land half.
    store_.End(std::uncaught_exceptions() > exceptions_);
}

}  // namespace redline
