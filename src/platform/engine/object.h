#pragma once
// Base of everything that lives in a scene (objects and components) and `Ref<T>`, the reference
// a component holds to another scene object. A Ref reads as null once its target is destroyed,
// and when a template tree is copied, Refs that point inside the tree are moved to the copies.
// Components hold scene references as Ref<T>, never as raw pointers.

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace redline {

class Object;

namespace detail {
// Shared by every Ref to one object; cleared when the object is destroyed.
struct Anchor {
    Object* object = nullptr;
};
class RefBase;

// While a tree is being copied, every Ref copied is noted here so that it can be remapped.
struct CloneContext {
    std::unordered_set<RefBase*> refs;
    std::unordered_map<const Anchor*, Object*> copies;  // original's anchor -> its copy
};
CloneContext*& ActiveCloneContext();
}  // namespace detail

class Object {
  public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Stable for the object's life; unique within the process.
    [[nodiscard]] unsigned long long instanceId() const { return id_; }
    [[nodiscard]] bool destroyed() const { return anchor_->object == nullptr; }

  protected:
    Object();
    Object(const Object&);  // a copy is a new object: own identity, own anchor

  private:
    friend class detail::RefBase;
    friend class GameObject;
    std::shared_ptr<detail::Anchor> anchor_;
    unsigned long long id_;
};

namespace detail {
class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(Object* o) : anchor_(o ? o->anchor_ : nullptr) {}
    RefBase(const RefBase& o) : anchor_(o.anchor_) { Note(); }
    RefBase(RefBase&& o) noexcept : anchor_(std::move(o.anchor_)) { Note(); }
    RefBase& operator=(const RefBase& o) {  // NOLINT(bugprone-unhandled-self-assignment): a shared_ptr copes
        anchor_ = o.anchor_;
        Note();
        return *this;
    }
    RefBase& operator=(RefBase&& o) noexcept {
        anchor_ = std::move(o.anchor_);
        Note();
        return *this;
    }
    ~RefBase() {
        if (auto* ctx = ActiveCloneContext()) ctx->refs.erase(this);
    }
    // Points this Ref at the copy of its target, if the target was part of the copied tree.
    void Remap(const CloneContext& ctx);

  protected:
    [[nodiscard]] Object* raw() const { return anchor_ ? anchor_->object : nullptr; }

  private:
    void Note() {
        if (auto* ctx = ActiveCloneContext()) ctx->refs.insert(this);
    }
    std::shared_ptr<Anchor> anchor_;
};
}  // namespace detail

template <class T>
class Ref : public detail::RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : RefBase(t) {}
    Ref(T& t) : RefBase(&t) {}

    [[nodiscard]] T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return raw() != nullptr; }
    bool operator==(const Ref& o) const { return raw() == o.raw(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return raw() == nullptr; }
};

// A reference to a scene object seen through an interface it implements, so that a lower layer
// can call up into a component it does not know. Reads null once the object is destroyed. Only the
// object is remapped when a template is copied, so set it on the copy, not on the template.
template <class I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    template <class T>
    InterfaceRef(T* target) : object_(target), target_(target) {}

    [[nodiscard]] I* get() const { return object_ ? target_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    Ref<Object> object_;
    I* target_ = nullptr;
};

}  // namespace redline
