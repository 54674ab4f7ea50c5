#include "platform/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"

namespace atomscope {

namespace {

// The world is left-handed, so a mesh whose triangles run counter-clockwise
// seen from outside shows them clockwise on the screen; a mirroring
// transform turns them round again.
GLenum frontFaceFor(const Mat4& world) { return glm::determinant(glm::mat3(world)) < 0.0f ? GL_CCW : GL_CW; }

float sphereRadius(const Mat4& world) {
    // Unit sphere of radius 0.5; a non-uniform scale draws the largest axis.
    return 0.5f * std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
}

}  // namespace

SceneRenderer::SceneRenderer()
    : meshProgram_(kMeshVertexShader, kMeshFragmentShader), sphereProgram_(kSphereVertexShader, kSphereFragmentShader) {
    meshModelView_ = meshProgram_.uniform("uModelView");
    meshProjection_ = meshProgram_.uniform("uProjection");
    meshNormalMatrix_ = meshProgram_.uniform("uNormalMatrix");
    meshColor_ = meshProgram_.uniform("uColor");
    sphereProjection_ = sphereProgram_.uniform("uProjection");

    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &sphereVao_);
    glBindVertexArray(sphereVao_);
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(SphereInstance),
                              reinterpret_cast<const void*>((a - 1) * sizeof(Vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteVertexArrays(1, &sphereVao_);
    glDeleteBuffers(1, &quad_);
    glDeleteBuffers(1, &instances_);
}

const SceneRenderer::GpuMesh& SceneRenderer::meshFor(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second;
    if (it != meshes_.end()) {  // a new mesh where a freed one lived
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vertices);
        glDeleteBuffers(1, &it->second.indices);
        meshes_.erase(it);
    }
    GpuMesh m;
    m.source = mesh;
    m.closed = mesh->shape != Mesh::Shape::Custom;
    std::vector<float> interleaved;
    interleaved.reserve(mesh->positions.size() * 6);
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        const Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 1, 0);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(mesh->indices.size());
    return meshes_.emplace(mesh.get(), m).first->second;
}

void SceneRenderer::releaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::drawMesh(const DrawItem& item, const Camera& camera, bool transparent) {
    const GpuMesh& m = meshFor(item.mesh);
    if (m.count == 0) return;
    const Mat4 modelView = camera.view() * item.world;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(modelView)));
    glUniformMatrix4fv(meshModelView_, 1, GL_FALSE, glm::value_ptr(modelView));
    glUniformMatrix3fv(meshNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(meshColor_, item.color.r, item.color.g, item.color.b, item.color.a);
    glFrontFace(frontFaceFor(item.world));
    glBindVertexArray(m.vao);
    if (transparent) {
        // Inner faces first, then outer ones, so a see-through shape blends in order.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        glCullFace(GL_BACK);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    } else {
        if (m.closed) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::drawSpheres(const std::vector<SphereInstance>& spheres, const Mat4& projection) {
    if (spheres.empty()) return;
    sphereProgram_.use();
    glUniformMatrix4fv(sphereProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(sphereVao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spheres.size() * sizeof(SphereInstance)), spheres.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(spheres.size()));
}

void SceneRenderer::draw(const Screen* screen, Vec2 drawable, bool multisampled) {
    const Camera* camera = screen ? screen->mainCamera() : nullptr;
    const Color bg = camera ? camera->background : Color{0.0f, 0.0f, 0.0f, 1.0f};
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    releaseUnused();
    if (!camera) return;

    const Mat4 view = camera->view();
    const Mat4 projection = camera->projection();
    const std::vector<DrawItem> items = collectDrawItems(*screen, view);
    auto sphereOf = [&](const DrawItem& item) -> std::optional<SphereInstance> {
        const Vec3 centre = Vec3(view * item.world * Vec4(0, 0, 0, 1));
        const float r = sphereRadius(item.world);
        if (r <= 0.0f || glm::length(centre) <= r * 1.01f) return std::nullopt;  // eye inside: nothing to see
        return SphereInstance{Vec4(centre, r), Vec4(item.color.r, item.color.g, item.color.b, item.color.a)};
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    // Opaque: meshes one by one, all spheres in one instanced draw.
    opaqueSpheres_.clear();
    meshProgram_.use();
    glUniformMatrix4fv(meshProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    for (const DrawItem& item : items) {
        if (item.transparent) continue;
        if (item.mesh->shape == Mesh::Shape::Sphere) {
            if (auto s = sphereOf(item)) opaqueSpheres_.push_back(*s);
        } else {
            drawMesh(item, *camera, false);
        }
    }
    if (multisampled) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    drawSpheres(opaqueSpheres_, projection);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);

    // Transparent: back to front, blended, leaving the depth buffer as it is.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : items) {
        if (!item.transparent) continue;
        if (item.mesh->shape == Mesh::Shape::Sphere) {
            if (auto s = sphereOf(item)) drawSpheres({*s}, projection);
        } else {
            meshProgram_.use();
            glUniformMatrix4fv(meshProjection_, 1, GL_FALSE, glm::value_ptr(projection));
            drawMesh(item, *camera, true);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace atomscope
