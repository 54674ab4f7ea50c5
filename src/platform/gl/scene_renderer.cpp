#include "platform/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"

namespace atomscope {

namespace {

// Attribute locations shared by the mesh and stick programs (shaders.cpp).
constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kInstanceAttributes = 7;  // three rows, three inverse rows, colour

float sphereRadius(const Mat4& world) {
    // Unit sphere of radius 0.5; a non-uniform scale draws the largest axis.
    return 0.5f * std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
}

Vec4 rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// Whether a stick reaches so near the eye (within a few of its radii) that
// the quad across its middle may not hold what the eye sees of it.
bool nearEye(const Mat4& modelView) {
    const float radius = 0.5f * std::max(glm::length(Vec3(modelView[0])), glm::length(Vec3(modelView[2])));
    const float halfDepth = 0.5f * std::abs(modelView[1][2]);  // the ends' offsets along the line of sight
    return modelView[3][2] - halfDepth < 4.0f * radius;
}

GLuint arrayBuffer(GLsizeiptr bytes, const void* data) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STATIC_DRAW);
    return buffer;
}

// Instance attributes advance once per instance in the bound VAO.
void divideInstanceAttributes() {
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

}  // namespace

SceneRenderer::SceneRenderer()
{
    glGenBuffers(1, &instances_);

    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &sphereVao_);
    glBindVertexArray(sphereVao_);
    quad_ = arrayBuffer(sizeof corners, corners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &sphereInstances_);
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }

    // The unit cube around the unit cylinder, its first face (z = -0.5)
    // first: the quad proxy. Any winding will do for the box, as its far
    // faces and its near ones cover the same pixels.
    const float cube[] = {-0.5f, -0.5f, -0.5f, 0.5f, -0.5f, -0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f,
                          -0.5f, -0.5f, 0.5f,  0.5f, -0.5f, 0.5f,  -0.5f, 0.5f, 0.5f,  0.5f, 0.5f, 0.5f};
    const GLushort faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    glGenVertexArrays(1, &stickVao_);
    glBindVertexArray(stickVao_);
    cube_ = arrayBuffer(sizeof cube, cube);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &cubeIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cubeIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof faces, faces, GL_STATIC_DRAW);
    divideInstanceAttributes();
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) free(m);
    glDeleteVertexArrays(1, &sphereVao_);
    glDeleteVertexArrays(1, &stickVao_);
    const GLuint buffers[] = {quad_, sphereInstances_, cube_, cubeIndices_, instances_};
    glDeleteBuffers(5, buffers);
}

void SceneRenderer::free(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
}

const SceneRenderer::GpuMesh& SceneRenderer::meshFor(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second;
    if (it != meshes_.end()) {  // a new mesh where a freed one lived
        free(it->second);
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
    m.vertices = arrayBuffer(static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    divideInstanceAttributes();
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(mesh->indices.size());
    return meshes_.emplace(mesh.get(), m).first->second;
}

void SceneRenderer::releaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::upload(const std::vector<DrawItem>& items, const DrawBatches& batches, const Mat4& view) {
    sphereData_.clear();
    instanceData_.clear();
    batchStart_.clear();
    batchCount_.clear();
    batchNear_.clear();
    for (const DrawBatch& batch : batches.batches) {
        const bool sphere = batch.kind == DrawKind::Sphere;
        const std::size_t start = sphere ? sphereData_.size() : instanceData_.size();
        for (std::size_t k = batch.first; k < batch.first + batch.count; ++k) {
            const DrawItem& item = items[batches.order[k]];
            if (sphere) {
                const Vec3 centre = Vec3(view * item.world[3]);
                const float r = sphereRadius(item.world);
                if (r <= 0.0f || glm::length(centre) <= r * 1.01f) continue;  // eye inside: nothing to see
                sphereData_.push_back({Vec4(centre, r), rgba(item.color)});
                continue;
            }
            const Mat4 modelView = view * item.world;
            const glm::mat3 linear(modelView);
            const float det = glm::determinant(linear);
            if (std::abs(det) < 1e-12f) continue;  // flattened to nothing
            const glm::mat3 inverse = glm::inverse(linear);
            const Vec3 inverseShift = -(inverse * Vec3(modelView[3]));
            Instance instance;
            for (int r = 0; r < 3; ++r) {
                instance.rows[r] = Vec4(modelView[0][r], modelView[1][r], modelView[2][r], modelView[3][r]);
                instance.inverseRows[r] = Vec4(inverse[0][r], inverse[1][r], inverse[2][r], inverseShift[r]);
            }
            instance.color = rgba(item.color);
            if (batch.kind == DrawKind::Stick && nearEye(modelView)) nearSticks_.push_back(instance);
            else instanceData_.push_back(instance);
        }
        // A batch's sticks near the eye come last, for their own draw.
        batchNear_.push_back(nearSticks_.size());
        instanceData_.insert(instanceData_.end(), nearSticks_.begin(), nearSticks_.end());
        nearSticks_.clear();
        batchStart_.push_back(start);
        batchCount_.push_back((sphere ? sphereData_.size() : instanceData_.size()) - start);
    }
    fill(sphereInstances_, sphereCapacity_, sphereData_.data(), sphereData_.size() * sizeof(SphereInstance));
    fill(instances_, instanceCapacity_, instanceData_.data(), instanceData_.size() * sizeof(Instance));
}

void SceneRenderer::fill(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // New storage only to grow: a software renderer allocates (and the
    // system clears) every new store, which costs more than the copy itself.
    if (bytes > capacity) {
        capacity = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

const SceneRenderer::Program& SceneRenderer::use(DrawKind kind) {
    auto& program = programs_[static_cast<std::size_t>(kind)];
    if (!program) {
        switch (kind) {
            case DrawKind::Sphere: program = std::make_unique<Program>(kSphereVertexShader, kSphereFragmentShader); break;
            case DrawKind::Stick: program = std::make_unique<Program>(kStickVertexShader, kStickFragmentShader); break;
            case DrawKind::Mesh: program = std::make_unique<Program>(kMeshVertexShader, kMeshFragmentShader); break;
        }
    }
    program->program.use();
    glUniformMatrix4fv(program->projection, 1, GL_FALSE, glm::value_ptr(projection_));
    return *program;
}

void SceneRenderer::pointInstances(std::size_t first) const {
    // ES 3.0 has no base instance: the attributes start at the batch instead.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t base = first * sizeof(Instance);
    for (GLuint a = 0; a < kInstanceAttributes; ++a)
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + a * sizeof(Vec4)));
}

void SceneRenderer::drawBatch(const DrawBatches& batches, std::size_t index, const std::vector<DrawItem>& items,
                              bool multisampled) {
    const DrawBatch& batch = batches.batches[index];
    const auto count = static_cast<GLsizei>(batchCount_[index]);
    const std::size_t first = batchStart_[index];
    if (count == 0) return;
    // Opaque impostors fade their outline into the samples they cover.
    const bool coverage = multisampled && !batch.transparent;
    if (coverage) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    switch (batch.kind) {
        case DrawKind::Sphere:
            use(DrawKind::Sphere);
            glDisable(GL_CULL_FACE);
            glBindVertexArray(sphereVao_);
            glBindBuffer(GL_ARRAY_BUFFER, sphereInstances_);
            for (GLuint a = 1; a <= 2; ++a)
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(SphereInstance),
                                      reinterpret_cast<const void*>(first * sizeof(SphereInstance) + (a - 1) * sizeof(Vec4)));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
            break;
        case DrawKind::Stick: {
            const GLint box = use(DrawKind::Stick).box;
            glBindVertexArray(stickVao_);
            const auto nearCount = static_cast<GLsizei>(batchNear_[index]);
            if (count > nearCount) {
                glUniform1i(box, 0);
                glDisable(GL_CULL_FACE);
                pointInstances(first);
                glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count - nearCount);
            }
            if (nearCount > 0) {
                glUniform1i(box, 1);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);  // the far faces: seen also from inside the box
                glFrontFace(GL_CW);
                pointInstances(first + static_cast<std::size_t>(count - nearCount));
                glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, nearCount);
            }
            break;
        }
        case DrawKind::Mesh: {
            const DrawItem& sample = items[batches.order[batch.first]];
            const GpuMesh& m = meshFor(*sample.mesh);
            if (m.count == 0) break;
            use(DrawKind::Mesh);
            // The world is left-handed, so a mesh whose triangles run
            // counter-clockwise seen from outside shows them clockwise on the
            // screen; a mirroring placement turns them round again.
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
            glBindVertexArray(m.vao);
            pointInstances(first);
            if (batch.transparent) {
                // Inner faces first, then outer ones, so a see-through shape blends in order.
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);
                glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, count);
                glCullFace(GL_BACK);
                glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, count);
            } else {
                if (m.closed) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, count);
            }
            break;
        }
    }
    if (coverage) glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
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
    const DepthSpan span = collectDrawItems(*screen, view, items_);
    projection_ = camera->projection(camera->depthRangeFor(span.nearest, span.farthest));
    batchDrawItems(items_, batches_);
    const std::vector<DrawItem>& items = items_;
    const DrawBatches& batches = batches_;
    upload(items, batches, view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    bool blending = false;
    for (std::size_t i = 0; i < batches.batches.size(); ++i) {
        if (batches.batches[i].transparent && !blending) {
            // Transparent: back to front, blended, leaving the depth buffer as it is.
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        drawBatch(batches, i, items, multisampled);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace atomscope
