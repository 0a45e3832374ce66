#pragma once
// Meshes on the graphics card. A mesh is uploaded the first time it is drawn and again whenever
// its version changes (the skid marks rewrite theirs); a mesh no longer alive anywhere has its
// buffers freed at the next Prune.

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "app/gl/gl.h"
#include "platform/render/mesh.h"

namespace redline {

class GpuMeshCache {
  public:
    struct Entry {
        std::weak_ptr<Mesh> source;
        std::uint64_t version = 0;
        GLuint vao = 0;
        GLuint buffers[5] = {};  // positions, normals, colours, uv, indices
        GLsizei indexCount = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded mesh, or nullptr when it cannot be drawn (empty, or invalid: logged once).
    const Entry* Get(const std::shared_ptr<Mesh>& mesh);
    void Prune();

  private:
    void Upload(Entry& e, const Mesh& mesh);
    static void Free(Entry& e);
    std::unordered_map<const Mesh*, Entry> entries_;
    std::unordered_set<const Mesh*> reported_;
};

}  // namespace redline
