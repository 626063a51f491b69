#pragma once
// Mesh data: vertices, texture coordinates and index lists per sub-mesh with
// their topology. Upload marks the data sent; marking it no longer readable drops
// the CPU copy's readability, as on a device.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Bounds.h"

namespace Engine {

enum class MeshTopology : int32_t { Triangles, Quads, Lines, LineStrip, Points };

class Mesh : public Object {
public:
    explicit Mesh(std::string name = {}) : Object(std::move(name)) {}
    static Ref<Mesh> Create(std::string name = {});
    // A mesh with `subMeshes` sub-meshes of one triangle each (test scenes).
    static Ref<Mesh> WithSubMeshes(int32_t subMeshes, std::string name = {});

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> v) { vertices_ = std::move(v); }
    const std::vector<Vector2>& UV() const { return uv_; }
    void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }

    int32_t SubMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    void SetSubMeshCount(int32_t count);
    // Grows the sub-mesh list when needed.
    void SetIndices(const std::vector<int32_t>& indices, MeshTopology topology, int32_t subMesh,
                    bool calculateBounds = true);
    const std::vector<int32_t>& GetIndices(int32_t subMesh) const;
    MeshTopology GetTopology(int32_t subMesh) const;
    void SetTriangles(const std::vector<int32_t>& indices, int32_t subMesh = 0) {
        SetIndices(indices, MeshTopology::Triangles, subMesh);
    }
    // The triangle indices of every sub-mesh, in sub-mesh order.
    std::vector<int32_t> Triangles() const;

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    int32_t BoundsComputations() const { return boundsComputations_; }

    void UploadMeshData(bool markNoLongerReadable);
    bool IsReadable() const { return readable_; }
    int32_t UploadCount() const { return uploads_; }

private:
    struct SubMesh {
        std::vector<int32_t> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    int32_t boundsComputations_ = 0;
    int32_t uploads_ = 0;
    bool readable_ = true;
};

}  // namespace Engine
