#pragma once
// Scenes by name and build index: single-scene loads (applied at the end of the frame), background
// loads held at activation until allowed, reload of the active scene, and objects kept across loads.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace redline {

class Scene;
class GameObject;

// Builds a scene's objects. Hooks of the new objects run only after the builder returns.
using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
  public:
    // While false, a finished background load waits; the old scenes keep running.
    bool allowSceneActivation = true;
    // 0..0.9 while loading, 0.9 while held at activation, 1 when done (the engine's convention).
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }

  private:
    friend class SceneLoader;
    float progress_ = 0;
    bool done_ = false;
    double readyAt_ = 0;  // unscaled time at which the background work counts as finished
    std::unique_ptr<Scene> scene_;
};

class SceneLoader {
  public:
    void Register(std::string name, int buildIndex, SceneBuilder build);
    [[nodiscard]] bool IsRegistered(std::string_view name) const;
    [[nodiscard]] std::string NameOf(int buildIndex) const;  // empty when unknown

    // False (with an error line) when no such scene is registered.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // nullptr (with an error line) when no such scene is registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    void ReloadActiveScene();
    void DontDestroyOnLoad(GameObject& object);

    [[nodiscard]] Scene* activeScene() const { return active_; }
    [[nodiscard]] Scene& persistentScene() { return *persistent_; }
    // Scenes whose objects run, persistent first.
    [[nodiscard]] std::vector<Scene*> loaded() const;
    // The scene that objects created without a parent go to.
    [[nodiscard]] Scene* creationTarget() const { return building_ ? building_ : active_; }

    // A background load of this scene takes at least this long (s of real time); for tests and
    // for showing the loading screen's held bar.
    void SetLoadDelay(std::string name, double seconds) { loadDelay_[std::move(name)] = seconds; }

    // Called by the engine: applies a due single load and finished background loads.
    void EndOfFrame();
    void UnloadAll();

    SceneLoader();
    ~SceneLoader();

  private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder build;
    };
    const Entry* FindEntry(std::string_view name) const;
    std::unique_ptr<Scene> Build(const Entry& entry);
    void Activate(std::unique_ptr<Scene> scene);
    void Unload(std::unique_ptr<Scene> scene);

    std::vector<Entry> entries_;
    std::map<std::string, double, std::less<>> loadDelay_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
};

// What game code calls; forwards to the running engine.
namespace SceneManager {
bool LoadScene(std::string_view name);
bool LoadScene(int buildIndex);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
[[nodiscard]] Scene* GetActiveScene();
void DontDestroyOnLoad(GameObject& object);
}  // namespace SceneManager

}  // namespace redline
