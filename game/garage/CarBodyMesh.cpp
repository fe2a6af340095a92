#include "CarBodyMesh.h"

#include "engine/physics/VehicleController.h"

namespace game {

void CarBodyMesh::bindProperties(engine::PropertyTable& t) {
    t.property("vehicle", &CarBodyMesh::vehicle);
}

void CarBodyMesh::lateUpdate() {
    if (!vehicle || !mesh) return;
    const engine::DeformableMesh& body = vehicle->bodyMesh;
    if (body.empty() || body.version == m_shownVersion) return;
    m_shownVersion = body.version;
    if (mesh->vertexCount() != body.positions.size()) {
        mesh->setNormals(body.normals);
        mesh->setIndices(body.indices);
        mesh->setPositions(body.positions);
        return;
    }
    mesh->mutablePositions() = body.positions;
    mesh->mutableNormals() = body.normals;
    mesh->markChanged();
}

} // namespace game
