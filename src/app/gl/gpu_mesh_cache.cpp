/*
 * Keeps one set of GL buffers per mesh, keyed by the mesh's address and held with a weak pointer
 * so the cache does not keep meshes alive. Get compares versions and uploads only when the data
 * has changed, and Prune drops entries whose mesh has died. All of it, the destructor included,
 * needs the GL context to be current.
 */
#include "app/gl/gpu_mesh_cache.h"

#include <vector>

#include "platform/engine/log.h"

namespace redline {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, e] : entries_) Free(e);
}

void GpuMeshCache::Free(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    // GL ignores buffer names of 0, so an entry that was never uploaded passes through here
    // without harm.
    glDeleteBuffers(5, e.buffers);
    e = {};
}

const GpuMeshCache::Entry* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    // Makes an empty entry on first use. The returned pointer survives later insertions, since an
    // unordered_map does not move its elements, but not the Prune that erases it.
    Entry& e = entries_[mesh.get()];
    if (e.source.lock() != mesh) {  // a new mesh, or a new one at a freed one's address
        Free(e);
        e.source = mesh;
    }
    if (e.version != mesh->version()) {
        std::string problem;
        if (!mesh->IsValid(&problem)) {
            // insert reports true only the first time, which keeps a broken mesh from logging
            // every frame. A valid upload clears the mark, so a later break is logged again.
            if (reported_.insert(mesh.get()).second)
                Log::Error("mesh \"" + mesh->name + "\" is not drawn: " + problem);
            // Storing the version of the bad mesh skips the validity check until it changes; until
            // then the zero index count makes Get return nullptr.
            e.version = mesh->version();
            e.indexCount = 0;
            return nullptr;
        }
        reported_.erase(mesh.get());
        Upload(e, *mesh);
        e.version = mesh->version();
    }
    return e.indexCount > 0 ? &e : nullptr;
}

void GpuMeshCache::Upload(Entry& e, const Mesh& m) {
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(5, e.buffers);
    }
    std::size_t n = m.vertices().size();
    glBindVertexArray(e.vao);
    // The slot number is both the index into e.buffers and the shader's attribute location, so the
    // two orders must stay the same.
    auto attribute = [&](int slot, const void* data, std::size_t bytes, int components) {
        glBindBuffer(GL_ARRAY_BUFFER, e.buffers[slot]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    attribute(0, m.vertices().data(), n * sizeof(Vector3), 3);
    if (m.normals().size() == n) {
        attribute(1, m.normals().data(), n * sizeof(Vector3), 3);
    } else {
        // The mesh is const here, so missing normals are worked out on a copy. Colours and uv of
        // the wrong length are likewise replaced, by white and zeros, so each attribute has n
        // values.
        Mesh copy = m;
        copy.RecalculateNormals();
        attribute(1, copy.normals().data(), n * sizeof(Vector3), 3);
    }
    if (m.colors().size() == n) {
        attribute(2, m.colors().data(), n * sizeof(Color), 4);
    } else {
        std::vector<Color> white(n, Color::white());
        attribute(2, white.data(), n * sizeof(Color), 4);
    }
    if (m.uv().size() == n) {
        attribute(3, m.uv().data(), n * sizeof(Vector2), 2);
    } else {
        std::vector<Vector2> zero(n);
        attribute(3, zero.data(), n * sizeof(Vector2), 2);
    }
    // The vertex array records this binding, so it has to happen while e.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles().size() * sizeof(int)),
                 m.triangles().data(), GL_DYNAMIC_DRAW);
    e.indexCount = static_cast<GLsizei>(m.triangles().size());
    glBindVertexArray(0);
}

void GpuMeshCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            reported_.erase(it->first);
            // erase returns the next entry, so the loop must not advance again.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace redline
