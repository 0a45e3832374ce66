#pragma once
// A named object of a scene: a transform, an active flag, a tag, a layer, components and children.
// Objects made with no scene (CreateTemplate) are templates: they never run hooks and are copied
// into a scene with Instantiate, their components' fields and internal references included.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace redline {

class Scene;

namespace detail {
const std::string& TypeNameOf(const std::type_info& type);  // interned, namespace stripped
}

class GameObject : public Object {
  public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31, for ray-cast masks

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // A new object under `parent`, or a root of the scene being built (else the active scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // A root object outside every scene, to be copied with Instantiate.
    [[nodiscard]] static std::unique_ptr<GameObject> CreateTemplate(std::string name);
    // Copies `original` and its subtree under `parent` (or as a root of the active scene) keeping
    // its local pose; the second form places the copy at a world pose.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // Removes the object (with its children) or the component at the end of the frame, or after
    // `delaySeconds` of game time.
    static void Destroy(GameObject& object, float delaySeconds = 0);
    static void Destroy(Component& component, float delaySeconds = 0);

    // Active objects of the loaded scenes, persistent scene first.
    [[nodiscard]] static GameObject* Find(std::string_view name);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    [[nodiscard]] static T* FindObjectOfType();
    template <class T>
    [[nodiscard]] static std::vector<T*> FindObjectsOfType();

    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
    [[nodiscard]] Scene* scene() const { return scene_; }
    [[nodiscard]] bool isTemplate() const { return scene_ == nullptr; }
    // In a scene whose objects get their hooks: not a template, not a scene still being built.
    [[nodiscard]] bool inLiveScene() const;
    [[nodiscard]] GameObject* parentObject() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& childObjects() const { return children_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    // Visits this object and its subtree depth first; stops early when `visit` returns false.
    template <class F>
    bool Walk(F&& visit);

  private:
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    explicit GameObject(std::string name);

    void AddComponentInternal(std::unique_ptr<Component> component, const std::type_info& type,
                              Component::Cloner cloner);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original, detail::CloneContext& ctx);
    // A new object or copy joins the hierarchy under `parent` (null: a root of the creation scene).
    static GameObject& Place(std::unique_ptr<GameObject> object, Transform* parent);
    // Moves an owned child/root pointer into place under `parent` (null: a root of `scene`).
    void Adopt(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> Release(GameObject& child);
    void SetScene(Scene* scene);
    void RefreshActive(bool parentActive);

    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    }
    AddComponentInternal(std::move(owned), typeid(T), cloner);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    // Exact type first: a dynamic_cast that fails costs a string compare per class it rules out.
    for (const auto& c : components_) {
        const Component& component = *c;  // named: typeid of a call's result reads as a side effect
        if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    if constexpr (!std::is_final_v<T>) {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
bool GameObject::Walk(F&& visit) {
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->Walk(visit)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->Walk([&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return true;
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->Walk([&](GameObject& o) {
        if (includeInactive || o.activeInHierarchy())
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace redline

#include "platform/engine/scene.h"

namespace redline {

template <class T>
T* GameObject::FindObjectOfType() {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    for (Scene* s : Scene::Loaded())
        for (const auto& root : s->roots())
            for (T* t : root->GetComponentsInChildren<T>(false)) out.push_back(t);
    return out;
}

}  // namespace redline
