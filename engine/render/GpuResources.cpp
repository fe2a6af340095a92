#include "GpuResources.h"

#include "engine/core/Log.h"

#include "GlApi.h"

#include <vector>

namespace engine {

namespace {

// The interleaved layout of the vertex buffer. The attribute pointers in upload take their offsets
// and stride from this struct, so a changed field type needs a matching change there.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::uint32_t color;
    glm::vec2 uv;
};

// Copies kept this many frames after their last use before they are dropped.
constexpr std::int64_t kUnusedFramesBeforeRelease = 300;

void release(GpuMesh& m) {
    if (m.vertexArray) glDeleteVertexArrays(1, &m.vertexArray);
    if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    // Zeroed handles mark the copy as empty, so releasing it again deletes nothing.
    m = {};
}

} // namespace

GpuResources::~GpuResources() {
    for (auto& [id, m] : m_meshes)
        release(m);
    for (auto& [id, t] : m_textures)
        glDeleteTextures(1, &t.handle);
}

const GpuMesh* GpuResources::mesh(const MeshRef& mesh) {
    if (!mesh || mesh->indices().empty()) return nullptr;
    // The returned pointer goes into the map's own element. It survives later insertions, but not
    // the erasure of that element in collectGarbage.
    auto it = m_meshes.find(mesh->id());
    if (it != m_meshes.end() && it->second.version == mesh->version()) {
        it->second.lastUsedFrame = m_frame;
        return &it->second;
    }
    std::string why;
    if (!mesh->isValid(&why)) {
        // Remembering the refused version keeps a broken mesh that is requested every frame from
        // filling the log. An earlier valid copy is not drawn in its place; it gets no new frame
        // stamp and ages out.
        auto& rejected = m_rejectedMeshVersions[mesh->id()];
        if (rejected != mesh->version()) {
            rejected = mesh->version();
            Debug::logError("Mesh '", mesh->name, "' is not drawn: ", why);
        }
        return nullptr;
    }
    GpuMesh& gpu = m_meshes[mesh->id()];
    // Held weakly, so the cache does not keep a mesh alive and collectGarbage can tell when it is
    // gone.
    gpu.source = mesh;
    upload(gpu, *mesh);
    gpu.version = mesh->version();
    gpu.lastUsedFrame = m_frame;
    return &gpu;
}

void GpuResources::upload(GpuMesh& gpu, const Mesh& mesh) {
    const std::size_t n = mesh.vertexCount();
    std::vector<Vertex> vertices(n);
    // An optional array counts only if it has one entry per vertex; otherwise the defaults below
    // stand in: normal up, colour white, uv zero.
    const bool hasNormals = mesh.normals().size() == n, hasColors = mesh.colors().size() == n,
               hasUvs = mesh.uvs().size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        vertices[i].position = mesh.positions()[i];
        vertices[i].normal = hasNormals ? mesh.normals()[i] : glm::vec3(0, 1, 0);
        vertices[i].color = hasColors ? packColor(mesh.colors()[i]) : 0xFFFFFFFFu;
        vertices[i].uv = hasUvs ? mesh.uvs()[i] : glm::vec2(0.0f);
    }
    // The vertex array records the attribute setup and the index buffer binding, so this is done
    // once per copy and later uploads only replace the data.
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
    } else {
        glBindVertexArray(gpu.vertexArray);
        // The GL_ARRAY_BUFFER binding is not part of the vertex array, unlike the index buffer's,
        // so it has to be bound again before glBufferData.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices().size());
    ++m_uploads;
}

unsigned GpuResources::texture(const Texture& texture) {
    GpuTexture& gpu = m_textures[texture.id()];
    gpu.lastUsedFrame = m_frame;
    if (gpu.handle && gpu.version == texture.version()) return gpu.handle;
    if (!gpu.handle) glGenTextures(1, &gpu.handle);
    glBindTexture(GL_TEXTURE_2D, gpu.handle);
    // Our pictures are stored from the top row; the card wants the bottom row first. The rows
    // go over one by one into their places, so no turned-over copy of the picture is made.
    const std::size_t row = static_cast<std::size_t>(texture.width()) * 4;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (int y = 0; y < texture.height(); ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.height() - 1 - y, texture.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.pixels().data() + static_cast<std::size_t>(y) * row);
    const bool nearest = texture.filter == Texture::Filter::Nearest;
    if (texture.hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.hasMipmaps ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                       : (nearest ? GL_NEAREST : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture.version();
    ++m_uploads;
    return gpu.handle;
}

void GpuResources::collectGarbage() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        // Last used in frame 100, a copy stays through frame 400 and goes in frame 401. Textures
        // keep no link to their source, so below only age counts.
        if (it->second.source.expired() || m_frame - it->second.lastUsedFrame > kUnusedFramesBeforeRelease) {
            release(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsedFrame > kUnusedFramesBeforeRelease) {
            glDeleteTextures(1, &it->second.handle);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
