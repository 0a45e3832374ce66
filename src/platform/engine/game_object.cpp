/*
 * Builds, copies, searches and removes the objects of a scene tree, in which a parent owns its
 * children and an object owns its components. Create and Instantiate both end in Place, which
 * hooks the finished object in and settles its scene pointer and active flags down the whole
 * subtree. Only then may hooks run, and only in an awake scene on an active branch. Copying has
 * two passes: the tree is cloned while a shared context notes references, then those references
 * are remapped. Destroy merely queues work with the engine.
 */
#include "platform/engine/game_object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace redline {

namespace detail {
// Keeps the text after the last "::", so "redline::Transform" becomes "Transform". Components
// store the address of the returned string; that holds because map nodes never move when others
// are added.
const std::string& TypeNameOf(const std::type_info& type) {
    static std::map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the caller frees the buffer; freeing null after a
    // failure does nothing.
    std::free(demangled);
    auto colon = full.rfind("::");
    return names.emplace(type, colon == std::string::npos ? full : full.substr(colon + 2)).first->second;
}
}  // namespace detail

namespace {
// A copy that landed in a live, active branch gets its Awake/OnEnable now.
void AwakenIfLive(GameObject& object) {
    if (object.inLiveScene() && object.activeInHierarchy()) Engine::current().Awaken(object);
}
}  // namespace

// The transform is made here, marked as awoken and started, and always sits at index 0 of
// components_. CloneTree relies on that position.
GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->typeName_ = &detail::TypeNameOf(typeid(Transform));
    t->awoken_ = true;
    t->started_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first, so that their components never outlive this object.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Place(std::unique_ptr<GameObject>(new GameObject(std::move(name))), parent);
}

// Calls new directly because the constructor is private and make_unique could not reach it.
std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

bool GameObject::inLiveScene() const {
    return scene_ && scene_->isAwake();
}

// A null cloner marks a type that cannot be copied; CloneTree logs it and leaves it out. Outside a
// live scene the component is only stored, and no hook runs here.
void GameObject::AddComponentInternal(std::unique_ptr<Component> c, const std::type_info& type,
                                      Component::Cloner cloner) {
    Component& ref = *c;
    c->gameObject_ = this;
    c->typeName_ = &detail::TypeNameOf(type);
    c->cloner_ = cloner;
    components_.push_back(std::move(c));
    if (!inLiveScene()) return;
    Engine& e = Engine::current();
    e.MarkHierarchyDirty();
    if (!activeInHierarchy_) return;
    ref.awoken_ = true;
    ref.Awake();
    // Awake is arbitrary code: it may have disabled the component, deactivated the object or
    // already caused OnEnable, so all three are tested again.
    if (ref.enabled_ && activeInHierarchy_ && !ref.onEnableCalled_) {
        ref.onEnableCalled_ = true;
        ref.OnEnable();
        e.NotePendingStart();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
    // only activeSelf_; activeInHierarchy_ stays false and the next line returns without hooks.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (was == activeInHierarchy_ || !inLiveScene()) return;
    if (activeInHierarchy_)
        Engine::current().Awaken(*this);
    else
        Engine::current().Deactivate(*this);
}

// Recomputes flags from the top down and runs no hooks; callers wake or deactivate afterwards,
// once the whole subtree agrees.
void GameObject::RefreshActive(bool parentActive) {
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && parentActive;
    if (was != activeInHierarchy_ && Engine::exists()) Engine::current().NoteActivityChange();
    for (auto& c : children_) c->RefreshActive(activeInHierarchy_);
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetScene(scene);
}

// Scene and active flags follow the new parent, but no hooks run and the hierarchy is not marked
// dirty; that is left to the caller.
void GameObject::Adopt(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->SetScene(scene_);
    child->RefreshActive(activeInHierarchy_);
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::Release(GameObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == &child) {
            // Ownership is taken out before the erase, which would otherwise delete the child. The
            // released object keeps its scene pointer and active flags until it is placed again.
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& original, detail::CloneContext& ctx) {
    std::unique_ptr<GameObject> copy(new GameObject(original.name));
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    const Transform& ot = *original.transform_;
    copy->transform_->SetLocalPosition(ot.localPosition());
    copy->transform_->SetLocalRotation(ot.localRotation());
    copy->transform_->SetLocalScale(ot.localScale());
    // Object, transform and components are each recorded under the original's anchor, the key by
    // which a reference finds its copy.
    ctx.copies[original.anchor_.get()] = copy.get();
    ctx.copies[ot.anchor_.get()] = copy->transform_;
    // Starts at 1 because the constructor has already made the copy's transform, whose pose was
    // set above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& oc = *original.components_[i];
        if (!oc.cloner_) {
            Log::Error("Instantiate: component " + oc.typeName() + " of \"" + original.name +
                       "\" cannot be copied");
            continue;
        }
        std::unique_ptr<Component> c(oc.cloner_(oc));
        c->gameObject_ = copy.get();
        ctx.copies[oc.anchor_.get()] = c.get();
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : original.children_) {
        auto cc = CloneTree(*child, ctx);
        // Linked directly instead of through Adopt: scene and active flags are settled for the
        // whole tree when Place receives its root.
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

namespace {
// The clone function comes in as a pointer because CloneTree is private to GameObject. While the
// context is active, each Ref that gets copied registers itself in it.
std::unique_ptr<GameObject> CopyWithRefs(const GameObject& original,
                                         std::unique_ptr<GameObject> (*clone)(const GameObject&,
                                                                              detail::CloneContext&)) {
    detail::CloneContext ctx;
    detail::CloneContext*& active = detail::ActiveCloneContext();
    // The previous context is put back afterwards, so a copy started during another copy does not
    // end the outer one's tracking.
    detail::CloneContext* previous = active;
    active = &ctx;
    auto copy = clone(original, ctx);
    active = previous;
    // Remapping waits for the full tree, since a reference may point to an object that is cloned
    // later than its holder.
    for (detail::RefBase* r : ctx.refs) r->Remap(ctx);
    return copy;
}
}  // namespace

GameObject& GameObject::Place(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& ref = *object;
    if (parent) {
        parent->gameObject().Adopt(std::move(object));
    } else {
        Scene* scene = Engine::current().scenes().creationTarget();
        ref.SetScene(scene);
        scene->roots_.push_back(std::move(object));
        ref.RefreshActive(true);
    }
    if (Engine::exists()) Engine::current().MarkHierarchyDirty();
    return ref;
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = Place(CopyWithRefs(original, &GameObject::CloneTree), parent);
    AwakenIfLive(copy);
    return copy;
}

GameObject& GameObject::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    GameObject& copy = Place(CopyWithRefs(original, &GameObject::CloneTree), parent);
    // The pose is set after placement, when the parent is known, and before waking, so Awake
    // already sees the final position.
    copy.transform().SetPositionAndRotation(position, rotation);
    AwakenIfLive(copy);
    return copy;
}

void GameObject::Destroy(GameObject& object, float delaySeconds) {
    // Only a template's root is refused; a child inside a template can still be queued.
    if (object.isTemplate() && !object.parent_) {
        Log::Error("Destroy: \"" + object.name + "\" is a template root; its owner deletes it");
        return;
    }
    Engine::current().QueueDestroy(object, delaySeconds);
}

void GameObject::Destroy(Component& component, float delaySeconds) {
    if (&component == component.gameObject_->transform_) {
        Log::Error("Destroy: a transform cannot be removed from \"" + component.gameObject_->name + "\"");
        return;
    }
    Engine::current().QueueDestroy(component, delaySeconds);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    for (Scene* s : Scene::Loaded())
        for (const auto& root : s->roots()) {
            root->Walk([&](GameObject& o) {
                // Returning true skips this object but continues the walk; false would end it.
                if (!o.activeInHierarchy()) return true;
                if (o.name == name) found = &o;
                return found == nullptr;
            });
            if (found) return found;
        }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Scene::Loaded())
        for (const auto& root : s->roots())
            root->Walk([&](GameObject& o) {
                if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
                return true;
            });
    return out;
}

}  // namespace redline
