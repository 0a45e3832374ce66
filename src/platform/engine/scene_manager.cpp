/*
 * Keeps a registry of scene builders and swaps the live scenes for newly built ones. A plain load
 * only records a name, which EndOfFrame later builds and activates; a background load builds at
 * once and parks the scene in its AsyncOperation until its time has come and activation is
 * allowed. Both paths end in Activate, which unloads the old scenes before it wakes the new one's
 * roots. The persistent scene stays outside that swap, so objects moved into it outlive loads.
 */
#include "platform/engine/scene_manager.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace redline {

SceneLoader::SceneLoader() {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->awake_ = true;
    // Until a scene is loaded, objects go to an empty one, so a bare engine can hold objects.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    scenes_.back()->awake_ = true;
    active_ = scenes_.back().get();
}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Register(std::string name, int buildIndex, SceneBuilder build) {
    // A name registered again gets its index and builder replaced in place, so names stay unique
    // in entries_.
    for (auto& e : entries_)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.build = std::move(build);
            return;
        }
    entries_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneLoader::Entry* SceneLoader::FindEntry(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneLoader::IsRegistered(std::string_view name) const {
    return FindEntry(name) != nullptr;
}

std::string SceneLoader::NameOf(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

bool SceneLoader::LoadScene(std::string_view name) {
    if (!FindEntry(name)) {
        Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Holds one name: a second request before EndOfFrame overwrites the first. Nothing is unloaded
    // here, so the calling object survives its own request.
    pendingLoad_ = std::string(name);
    return true;
}

bool SceneLoader::LoadScene(int buildIndex) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        Log::Error("LoadSceneAsync: no scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The builder runs inside this call; the delay only sets when the result counts as finished.
    // Called at 10 s with a delay of 2, the scene can activate from 12 s on.
    op->scene_ = Build(*entry);
    auto delay = loadDelay_.find(name);
    op->readyAt_ =
        Engine::current().clock().realtimeSinceStartup + (delay != loadDelay_.end() ? delay->second : 0);
    async_.push_back(op);
    return op;
}

void SceneLoader::ReloadActiveScene() {
    if (active_ && FindEntry(active_->name())) LoadScene(active_->name());
}

void SceneLoader::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, even when a child is passed, because scenes own only roots.
    GameObject* root = &object.transform().root().gameObject();
    Scene* from = root->scene();
    if (!from || from == persistent_.get()) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it->get() == root) {
            // Ownership is taken out before the erase, which would otherwise destroy the object.
            auto owned = std::move(*it);
            roots.erase(it);
            root->SetScene(persistent_.get());
            persistent_->roots_.push_back(std::move(owned));
            Engine::current().MarkHierarchyDirty();
            return;
        }
}

std::vector<Scene*> SceneLoader::loaded() const {
    std::vector<Scene*> out{persistent_.get()};
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

std::unique_ptr<Scene> SceneLoader::Build(const Entry& entry) {
    auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
    // Saved and put back so that a builder which starts another build gets its own scene back as
    // the creation target.
    Scene* previous = building_;
    building_ = scene.get();
    try {
        entry.build(*scene);
    } catch (const std::exception& e) {
        Log::Error("scene \"" + entry.name + "\" could not be built completely: " + e.what());
    }
    building_ = previous;
    return scene;
}

// Systems are told after the roots are gone but while the Scene still exists; it is freed on
// return. The loop needs DestroyNow to take the object out of roots_, or it would not end.
void SceneLoader::Unload(std::unique_ptr<Scene> scene) {
    Engine& engine = Engine::current();
    while (!scene->roots_.empty()) engine.DestroyNow(*scene->roots_.back());
    engine.ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloaded(*scene); });
    engine.MarkHierarchyDirty();
}

void SceneLoader::Activate(std::unique_ptr<Scene> scene) {
    Engine& engine = Engine::current();
    // The list is emptied first, so code running during the unload finds only the persistent scene
    // in loaded() and no active scene.
    std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
    scenes_.clear();
    active_ = nullptr;
    for (auto& s : old) Unload(std::move(s));
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    active_ = &ref;
    ref.awake_ = true;
    Clock& clock = engine.clock();
    clock.levelLoadTime = clock.time;
    // The new scene's steps start at its load: what the last scene's frames left of a step is
    // dropped, so the scene's first steps fall on the same game times whatever the frame rate.
    clock.fixedTime = clock.time;
    clock.levelLoadStep = clock.fixedSteps;
    engine.MarkHierarchyDirty();
    // A root kept across loads leaves roots_ during its own Awake; walking a copy wakes every root.
    std::vector<GameObject*> roots;
    roots.reserve(ref.roots_.size());
    for (const auto& root : ref.roots_) roots.push_back(root.get());
    for (GameObject* root : roots)
        if (root->activeInHierarchy()) engine.Awaken(*root);
    engine.NotifySceneLoaded(ref);
}

void SceneLoader::EndOfFrame() {
    double now = Engine::current().clock().realtimeSinceStartup;
    for (std::size_t i = 0; i < async_.size(); ++i) {
        // An index and a copied pointer, because Activate wakes objects that may call
        // LoadSceneAsync and so grow async_ during this loop.
        auto op = async_[i];
        if (!op->scene_) continue;
        if (now + 1e-9 >= op->readyAt_) op->progress_ = 0.9f;
        // While activation is not allowed, progress stays at 0.9 and the operation is tested again
        // on the next call.
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            Activate(std::move(op->scene_));
            op->progress_ = 1;
            op->done_ = true;
        }
    }
    std::erase_if(async_, [](const auto& op) { return op->done_; });
    // Runs after the background loads, so when both fall due together the plain load replaces the
    // scene just activated.
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        // Cleared before Activate, so a LoadScene called from a waking object is kept for the next
        // EndOfFrame. The clear is needed since a moved-from string has no guaranteed content.
        pendingLoad_.clear();
        if (const Entry* entry = FindEntry(name)) Activate(Build(*entry));
    }
}

// Loaded scenes go before the persistent one, whose objects therefore outlast them. The persistent
// Scene itself is emptied but kept.
void SceneLoader::UnloadAll() {
    std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
    scenes_.clear();
    active_ = nullptr;
    for (auto& s : old) Unload(std::move(s));
    async_.clear();
    Engine& engine = Engine::current();
    while (!persistent_->roots_.empty()) engine.DestroyNow(*persistent_->roots_.back());
    engine.ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloaded(*persistent_); });
}

namespace SceneManager {
bool LoadScene(std::string_view name) {
    return Engine::current().scenes().LoadScene(name);
}
bool LoadScene(int buildIndex) {
    return Engine::current().scenes().LoadScene(buildIndex);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return Engine::current().scenes().LoadSceneAsync(name);
}
Scene* GetActiveScene() {
    return Engine::current().scenes().activeScene();
}
void DontDestroyOnLoad(GameObject& object) {
    Engine::current().scenes().DontDestroyOnLoad(object);
}
}  // namespace SceneManager

}  // namespace redline
