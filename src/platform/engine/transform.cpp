/*
 * Computes world poses from local ones by walking up the parent chain on each call, and edits the
 * hierarchy that forms this chain. Only local position, rotation and scale are stored, so moving a
 * parent carries its children along with no update pass; world setters convert back through the
 * parent. Objects are owned by their parent's child list or the scene's root list, and reordering
 * or reparenting moves that ownership. Such changes mark the engine's hierarchy dirty, and
 * SetParent also wakes or deactivates the object when its live state flips.
 */
#include "platform/engine/transform.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace redline {

// Scale, then rotation, then offset, then the parent's own transform. With scale 2, no rotation
// and position (1,0,0), point (3,0,0) becomes (7,0,0); a plain parent at (10,0,0) makes it
// (17,0,0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    const Transform* par = parent();
    return par ? par->TransformPoint(local) : local;
}

// Undoes TransformPoint from the outermost parent inwards, each level in reverse order: 17 becomes
// 7, then 6, then 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    Vector3 v = localRotation_.inverse() * (inParent - localPosition_);
    // An axis scaled to 0 cannot be undone; it gives 0 instead of infinity or NaN.
    auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
    return {v.x * inv(localScale_.x), v.y * inv(localScale_.y), v.z * inv(localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* par = parent();
    return par ? par->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* par = parent();
    return par ? par->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales per axis and ignores rotation, so a rotated child under an unevenly scaled
// parent gets only an approximation.
Vector3 Transform::lossyScale() const {
    const Transform* par = parent();
    return par ? Vector3::Scale(par->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* par = parent();
    localRotation_ = (par ? par->rotation().inverse() * q : q).normalized();
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point: half a turn about the y axis through the origin takes
    // (2,0,0) to (-2,0,0). The rotation then turns equally, so the object keeps the same side
    // towards the point.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(Vector3 delta, Space space) {
    // TransformDirection applies rotation only, so scale does not change the distance moved.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parentObject();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().childObjects().size());
}

Transform& Transform::GetChild(int index) const {
    // at() throws std::out_of_range for a bad index, negative ones included.
    return gameObject().childObjects().at(index)->transform();
}

std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> out;
    for (const auto& c : gameObject().childObjects()) out.push_back(&c->transform());
    return out;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name is taken with no going back: if it lacks the rest of the
        // path, a later namesake is not tried.
        for (const auto& c : at->gameObject().childObjects())
            if (c->name == part) {
                next = &c->transform();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Still being at the start means the path was empty, which counts as not found.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    const GameObject& go = gameObject();
    const std::vector<std::unique_ptr<GameObject>>* list = go.parentObject()
                                                               ? &go.parentObject()->childObjects()
                                                           : go.scene() ? &go.scene()->roots()
                                                                        : nullptr;
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    auto* list = go.parentObject() ? &go.parentObject()->children_
                 : go.scene()      ? &go.scene()->roots_
                                   : nullptr;
    if (!list) return;
    int from = GetSiblingIndex();
    // The index is the final place, since the object is removed before it is inserted: moving a to
    // 2 in a, b, c, d gives b, c, a, d. Too large an index means last.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
    if (Engine::exists()) Engine::current().MarkHierarchyDirty();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// An object counts as its own child here, which lets SetParent refuse itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: \"" + go.name + "\" cannot become a child of its own descendant");
        return;
    }
    if (!newParent && !go.scene()) {
        Log::Error("SetParent: a template child cannot become a root");
        return;
    }
    // World pose and live state are read before the move, as afterwards they would follow the new
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasLive = go.inLiveScene() && go.activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (GameObject* p = go.parentObject()) {
        owned = p->Release(go);
    } else {
        auto& roots = go.scene()->roots_;
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if (it->get() == &go) {
                owned = std::move(*it);
                roots.erase(it);
                break;
            }
    }
    if (newParent) {
        newParent->gameObject().Adopt(std::move(owned));
    } else {
        go.scene()->roots_.push_back(std::move(owned));
        go.RefreshActive(true);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Local scale is world scale over the parent's: 6 under a parent of 3 gives 2. A parent
        // axis of 0 keeps the world value.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    if (!Engine::exists()) return;
    Engine& e = Engine::current();
    e.MarkHierarchyDirty();
    // Only a change of live state has an effect; a move between two live parents neither wakes nor
    // deactivates.
    bool nowLive = go.inLiveScene() && go.activeInHierarchy();
    if (wasLive && !nowLive) e.Deactivate(go);
    if (!wasLive && nowLive) e.Awaken(go);
}

}  // namespace redline
