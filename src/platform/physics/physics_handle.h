#pragma once
// The link from a physics component to its entry in the physics world. Copying a component (a
// template instantiated into a scene) gives a new, unregistered component, so the link copies as
// empty.

namespace redline::detail {

template <class T>
class PhysicsHandle {
  public:
    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): a copy never takes the entry, by design
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }

    [[nodiscard]] T* get() const { return entry_; }
    void Set(T* entry) { entry_ = entry; }
    explicit operator bool() const { return entry_ != nullptr; }

  private:
    T* entry_ = nullptr;
};

}  // namespace redline::detail
