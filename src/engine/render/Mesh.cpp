/*
 * Fills a mesh with index lists and derives its bounds, counting bounds computations and uploads
 * on the way. Vertices must be set before indices, because SetIndices checks each index against
 * the current vertex count. SetIndices refreshes the bounds by default, while replacing the
 * vertices alone leaves the old bounds in place.
 */
#include "engine/render/Mesh.h"

#include "engine/Errors.h"

namespace Engine {

Ref<Mesh> Mesh::Create(std::string name) { return Ref<Mesh>(std::make_shared<Mesh>(std::move(name))); }

Ref<Mesh> Mesh::WithSubMeshes(int32_t subMeshes, std::string name) {
    auto mesh = Create(std::move(name));
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Each call recalculates the bounds as well, so the computation count ends equal to the number
    // of sub-meshes.
    for (int32_t i = 0; i < subMeshes; ++i) mesh->SetIndices({0, 1, 2}, MeshTopology::Triangles, i);
    return mesh;
}

void Mesh::SetSubMeshCount(int32_t count) {
    if (count < 0) throw ArgumentOutOfRangeError("sub-mesh count");
    // Shrinking drops the last sub-meshes with their indices; growing adds empty triangle lists.
    subMeshes_.resize(static_cast<size_t>(count));
}

void Mesh::SetIndices(const std::vector<int32_t>& indices, MeshTopology topology, int32_t subMesh,
                      bool calculateBounds) {
    if (subMesh < 0) throw ArgumentOutOfRangeError("sub-mesh index");
    // The whole list is checked before anything is stored, so a bad index leaves the mesh as it
    // was.
    for (int32_t i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
            throw ArgumentError("mesh index " + std::to_string(i) + " is out of the vertex range");
    // Setting sub-mesh 2 on a mesh with none also creates 0 and 1, both empty.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = {indices, topology};
    if (calculateBounds) RecalculateBounds();
}

const std::vector<int32_t>& Mesh::GetIndices(int32_t subMesh) const {
    if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size())
        throw ArgumentOutOfRangeError("sub-mesh index");
    return subMeshes_[static_cast<size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int32_t subMesh) const {
    if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size())
        throw ArgumentOutOfRangeError("sub-mesh index");
    return subMeshes_[static_cast<size_t>(subMesh)].topology;
}

std::vector<int32_t> Mesh::Triangles() const {
    std::vector<int32_t> out;
    for (const auto& s : subMeshes_)
        if (s.topology == MeshTopology::Triangles) out.insert(out.end(), s.indices.begin(), s.indices.end());
    return out;
}

void Mesh::RecalculateBounds() {
    ++boundsComputations_;
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    ++uploads_;
    if (markNoLongerReadable) readable_ = false;
}

}  // namespace Engine
