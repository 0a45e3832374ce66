#pragma once
// A loaded scene: a name, a build index and its root objects. The persistent scene holds the
// objects kept across scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace redline {

class GameObject;

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    // False while the scene is still being built or waits for activation: no hooks run in it.
    [[nodiscard]] bool isAwake() const { return awake_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // First object of this name anywhere in the scene, active or not.
    [[nodiscard]] GameObject* Find(std::string_view name) const;

    // Scenes whose objects run, persistent first (then in load order).
    [[nodiscard]] static std::vector<Scene*> Loaded();

  private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneLoader;
    std::string name_;
    int buildIndex_;
    bool awake_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace redline
