#pragma once
// GpuResources: the renderer's copies of meshes and textures on the graphics card. A copy is
// made when first drawn, made again when the mesh's or texture's version changes, and dropped
// once it has gone unused for a while or its mesh is gone.

#include "Mesh.h"
#include "Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Mesh> source;
    std::int64_t lastUsedFrame = 0;
};

struct GpuTexture {
    unsigned handle = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsedFrame = 0;
};

class GpuResources {
public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// The card's copy of `mesh`, uploaded or refreshed as needed; null for an invalid mesh
    /// (logged once per version).
    const GpuMesh* mesh(const MeshRef& mesh);
    /// The texture's handle, uploaded or refreshed as needed.
    unsigned texture(const Texture& texture);
    void setFrame(std::int64_t frame) { m_frame = frame; }
    /// Drops copies unused for a few seconds and those whose mesh is gone.
    void collectGarbage();

    std::size_t meshCount() const { return m_meshes.size(); }
    std::size_t textureCount() const { return m_textures.size(); }
    /// Uploads since start (for tests: a changed mesh is sent again, an unchanged one is not).
    std::uint64_t uploadCount() const { return m_uploads; }

private:
    void upload(GpuMesh& gpu, const Mesh& mesh);

    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    std::unordered_map<std::uint64_t, GpuTexture> m_textures;
    std::unordered_map<std::uint64_t, std::uint64_t> m_rejectedMeshVersions;
    std::int64_t m_frame = 0;
    std::uint64_t m_uploads = 0;
};

} // namespace engine
