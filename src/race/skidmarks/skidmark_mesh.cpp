/*
 * Rebuilds the whole skid-mark mesh from the ring in two passes: the first picks the sections that
 * can be joined to their predecessor, the second writes four vertices and two triangles for each.
 * Knowing the count first lets every array be sized once.
 */
#include "race/skidmarks/skidmark_mesh.h"

#include <algorithm>

#include "platform/render/mesh.h"

namespace redline {

bool IsSkidmarkSegmentDrawn(const markSection& section, int numMarks, int maxMarks) {
    // A predecessor numbered numMarks - maxMarks or lower may already be overwritten.
    return section.lastIndex != -1 && section.lastIndex > numMarks - maxMarks;
}

void BuildSkidmarkMesh(const std::vector<markSection>& ring, int numMarks, Mesh& mesh) {
    mesh.Clear();
    const int maxMarks = static_cast<int>(ring.size());
    // An empty ring gives 0 here, so the modulo by maxMarks below is never reached.
    const int used = std::min(numMarks, maxMarks);

    std::vector<const markSection*> drawn;
    for (int i = 0; i < used; ++i)
        if (IsSkidmarkSegmentDrawn(ring[i], numMarks, maxMarks)) drawn.push_back(&ring[i]);
    const std::size_t n = drawn.size();

    std::vector<Vector3> vertices(4 * n);
    std::vector<Vector3> normals(4 * n);
    std::vector<Vector4> tangents(4 * n);
    std::vector<Color> colors(4 * n);
    std::vector<Vector2> uvs(4 * n);
    std::vector<int> triangles(6 * n);

    for (std::size_t k = 0; k < n; ++k) {
        const markSection& curr = *drawn[k];
        // lastIndex is a running section number, not a slot: 230 in a ring of 100 is slot 30.
        const markSection& last = ring[curr.lastIndex % maxMarks];
        const std::size_t v = 4 * k;
        vertices[v] = last.posl;
        vertices[v + 1] = last.posr;
        vertices[v + 2] = curr.posl;
        vertices[v + 3] = curr.posr;
        normals[v] = normals[v + 1] = last.normal;
        normals[v + 2] = normals[v + 3] = curr.normal;
        tangents[v] = tangents[v + 1] = last.tangent;
        tangents[v + 2] = tangents[v + 3] = curr.tangent;
        // Darkness travels in the alpha of black; each end takes its own section's value, so a
        // mark can fade along its length.
        colors[v] = colors[v + 1] = Color(0, 0, 0, last.intensity);
        colors[v + 2] = colors[v + 3] = Color(0, 0, 0, curr.intensity);
        uvs[v] = {0, 0};
        uvs[v + 1] = {1, 0};
        uvs[v + 2] = {0, 1};
        uvs[v + 3] = {1, 1};
        const int b = static_cast<int>(v);
        const std::size_t t = 6 * k;
        // Both triangles wind the same way; for the second quad they are 4, 6, 5 and 6, 7, 5.
        triangles[t] = b;
        triangles[t + 1] = b + 2;
        triangles[t + 2] = b + 1;
        triangles[t + 3] = b + 2;
        triangles[t + 4] = b + 3;
        triangles[t + 5] = b + 1;
    }

    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetTangents(std::move(tangents));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetColors(std::move(colors));
    mesh.SetUV(std::move(uvs));
}

}  // namespace redline
