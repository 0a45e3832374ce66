/*
 * Gives each scene object an identity and an anchor that outlives it as long as a Ref holds it.
 * The destructor empties the anchor, which makes those Refs read null.
 */
#include "platform/engine/object.h"

#include <atomic>

namespace redline {
namespace {
std::atomic<unsigned long long> nextId{1};
}

namespace detail {
CloneContext*& ActiveCloneContext() {
    // One per thread, so a copy in progress on one thread does not collect Refs made on another.
    thread_local CloneContext* ctx = nullptr;
    return ctx;
}

void RefBase::Remap(const CloneContext& ctx) {
    if (!anchor_) return;
    auto it = ctx.copies.find(anchor_.get());
    // Targets outside the copied tree have no entry, and such Refs keep pointing at the original.
    if (it != ctx.copies.end()) anchor_ = it->second->anchor_;
}
}  // namespace detail

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), id_(nextId++) {
    anchor_->object = this;
}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    anchor_->object = nullptr;
}

}  // namespace redline
