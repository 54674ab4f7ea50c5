#include "platform/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"

namespace atomscope {

namespace {

// Attribute locations shared by the mesh and stick programs (shaders.cpp).
constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kInstanceAttributes = 7;  // three rows, three inverse rows, colour
constexpr GLuint kBondAttributes = 4;      // two ends, two colours
// The mesh program's colour per vertex, after the instance attributes.
constexpr GLuint kVertexColorAttribute = kFirstInstanceAttribute + kInstanceAttributes;
// Impostors whose sprite is at most this many pixels a side are drawn as
// points: the fragments a square sprite wastes on a slanted stick cost less,
// spread over every core, than a quad's vertices on the drawing thread. A
// browser's software WebGL sets up a quad dearer still: up to 96 pixels a
// side, a 10,000-atom model's picture takes a tenth less there (and a GPU
// does not mind either way).
#ifdef ATOMSCOPE_GLES
constexpr float kLargestPointSprite = 96.0f;
#else
constexpr float kLargestPointSprite = 32.0f;
#endif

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

    // Point sprites: one vertex an impostor, its attributes per vertex.
    glGenVertexArrays(1, &spherePointVao_);
    glBindVertexArray(spherePointVao_);
    glGenBuffers(1, &spherePointBuffer_);
    for (GLuint a = 1; a <= 3; ++a) glEnableVertexAttribArray(a);
    glGenVertexArrays(1, &stickPointVao_);
    glBindVertexArray(stickPointVao_);
    glGenBuffers(1, &stickPointBuffer_);
    for (GLuint a = kFirstInstanceAttribute; a <= kFirstInstanceAttribute + kInstanceAttributes; ++a)
        glEnableVertexAttribArray(a);

    // Impostor batches' sticks: the cube's quad or box, or one point each.
    glGenVertexArrays(1, &bondVao_);
    glBindVertexArray(bondVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cube_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cubeIndices_);
    glGenBuffers(1, &bondInstances_);
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kBondAttributes; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenVertexArrays(1, &bondPointVao_);
    glBindVertexArray(bondPointVao_);
    glGenBuffers(1, &bondPointBuffer_);
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kBondAttributes; ++a)
        glEnableVertexAttribArray(a);
    glBindVertexArray(0);
#ifdef ATOMSCOPE_GLES
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
#else
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_POINT_SIZE_RANGE, range);
    glEnable(GL_PROGRAM_POINT_SIZE);  // the vertex shader sizes each sprite
#endif
    largestPoint_ = range[1];
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) free(m);
    glDeleteVertexArrays(1, &sphereVao_);
    glDeleteVertexArrays(1, &stickVao_);
    glDeleteVertexArrays(1, &spherePointVao_);
    glDeleteVertexArrays(1, &stickPointVao_);
    glDeleteVertexArrays(1, &bondVao_);
    glDeleteVertexArrays(1, &bondPointVao_);
    const GLuint buffers[] = {quad_,      sphereInstances_,  cube_,          cubeIndices_,   instances_,
                              spherePointBuffer_, stickPointBuffer_, bondInstances_, bondPointBuffer_};
    glDeleteBuffers(9, buffers);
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
    interleaved.reserve(mesh->positions.size() * 10);
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        const Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 1, 0);
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color{1, 1, 1, 1};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    m.vertices = arrayBuffer(static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data());
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kVertexColorAttribute);
    glVertexAttribPointer(kVertexColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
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

bool SceneRenderer::PixelMapping::inside(Vec3 p, float side) const {
    const Vec2 centre = (shift + 1.0f) * 0.5f * size + Vec2(p) / p.z * scale;
    const float half = 0.5f * side;
    return centre.x - half >= 0.0f && centre.y - half >= 0.0f && centre.x + half <= size.x && centre.y + half <= size.y;
}

bool SceneRenderer::PixelMapping::outside(Vec3 p, float side) const {
    const Vec2 centre = (shift + 1.0f) * 0.5f * size + Vec2(p) / p.z * scale;
    const float half = 0.5f * side;
    return centre.x + half < 0.0f || centre.y + half < 0.0f || centre.x - half > size.x || centre.y - half > size.y;
}

namespace {

// The outline of a sphere of radius r at view point c, as a point sprite's
// half side in pixels (per view unit at depth 1: `scale`): the cone of its
// tangent rays, r*d/sqrt(d^2-r^2) across at distance d, widened as the
// perspective widens it off the axis (by d/z, twice). None near the eye.
float outlineHalfSide(Vec3 c, float r, float scale) {
    const float d = glm::length(c);
    if (c.z < 2.0f * r) return std::numeric_limits<float>::infinity();
    return scale * r * d * d / (std::sqrt(d * d - r * r) * c.z * c.z);
}

constexpr float kFadeMargin = 1.5f;  // pixels around an outline, for its fade

// A stick's point sprite, from its ends in view space and a radius a little
// wider than its own: the sprite spans both ends' outlines, around the middle
// of the ends as the eye sees them. Its centre, and its side in pixels.
std::pair<Vec3, float> stickSprite(Vec3 a, Vec3 b, float r, float scale) {
    const Vec2 pa = Vec2(a) / a.z, pb = Vec2(b) / b.z, middle = (pa + pb) * 0.5f;
    const Vec2 reach = glm::abs(pa - middle);
    const float ends = std::max(outlineHalfSide(a, r, scale), outlineHalfSide(b, r, scale));
    const float side = 2.0f * (std::max(reach.x, reach.y) * scale + ends + kFadeMargin);
    const float depth = 0.5f * (a.z + b.z);
    return {Vec3(middle * depth, depth), side};
}

}  // namespace

void SceneRenderer::addSphere(Vec3 centre, float r, Vec4 color, bool points, const PixelMapping& pixels) {
    if (r <= 0.0f || glm::length(centre) <= r * 1.01f) return;  // eye inside: nothing to see
    if (centre.z < -r) return;                                   // behind the eye
    const SphereInstance instance{Vec4(centre, r), color};
    const float side = 2.0f * (outlineHalfSide(centre, r, pixels.scale) + kFadeMargin);
    // Off the screen (a zoomed model's most): not even a quad to clip.
    if (std::isfinite(side) && pixels.outside(centre, side)) return;
    if (points && side <= pixels.pointLimit && pixels.inside(centre, side))
        spherePoints_.push_back({instance, side});
    else
        sphereData_.push_back(instance);
}

void SceneRenderer::uploadImpostors(const Mat4& view, const PixelMapping& pixels, bool moving) {
    impostorBatches_.clear();
    impostorData_.clear();
    bondData_.clear();
    bondPoints_.clear();
    for (const BatchDraw& draw : impostors_) {
        const Mat4 modelView = view * draw.world;
        // Models are placed without squashing: one scale for every axis.
        const float scale = glm::length(Vec3(modelView[0]));
        const ImpostorBatch& batch = *draw.batch;
        BatchData spheres;
        spheres.first = sphereData_.size();
        spheres.firstPoint = spherePoints_.size();
        for (const ImpostorBatch::Sphere& s : batch.spheres)
            addSphere(Vec3(modelView * Vec4(s.centre, 1.0f)), s.radius * scale, rgba(unpackColor(s.color)), true, pixels);
        spheres.count = sphereData_.size() - spheres.first;
        spheres.points = spherePoints_.size() - spheres.firstPoint;
        impostorBatches_.push_back({DrawKind::Sphere, nullptr, false, false, 0, 0});
        impostorData_.push_back(spheres);

        BatchData sticks;
        sticks.first = bondData_.size();
        sticks.firstPoint = bondPoints_.size();
        for (const ImpostorBatch::Stick& s : batch.sticks) {
            const Vec3 a = Vec3(modelView * Vec4(s.a, 1.0f)), b = Vec3(modelView * Vec4(s.b, 1.0f));
            const float r = s.radius * scale;
            BondInstance bond{Vec4(a, r), Vec4(b, 0.0f), s.colorA, s.colorB};
            if (std::min(a.z, b.z) < 4.0f * r) {  // near the eye: a box
                nearBonds_.push_back(bond);
                continue;
            }
            if (moving && 2.0f * r * pixels.scale < std::min(a.z, b.z)) {  // narrower than a pixel
                ++drawn_.thinSticksLeftOut;
                continue;
            }
            const auto [at, side] = stickSprite(a, b, 1.15f * r, pixels.scale);
            if (pixels.outside(at, side)) continue;
            if (side <= pixels.pointLimit && pixels.inside(at, side)) {
                bond.b.w = side;
                bondPoints_.push_back(bond);
            } else {
                bondData_.push_back(bond);
            }
        }
        sticks.near = nearBonds_.size();
        bondData_.insert(bondData_.end(), nearBonds_.begin(), nearBonds_.end());
        nearBonds_.clear();
        sticks.count = bondData_.size() - sticks.first;
        sticks.points = bondPoints_.size() - sticks.firstPoint;
        drawn_.sticks += sticks.count + sticks.points;
        impostorBatches_.push_back({DrawKind::Bond, nullptr, false, false, 0, 0});
        impostorData_.push_back(sticks);
    }
}

void SceneRenderer::upload(const std::vector<DrawItem>& items, const DrawBatches& batches, const Mat4& view,
                           const PixelMapping& pixels, bool moving) {
    sphereData_.clear();
    instanceData_.clear();
    spherePoints_.clear();
    stickPoints_.clear();
    batchData_.clear();
    for (const DrawBatch& batch : batches.batches) {
        const bool sphere = batch.kind == DrawKind::Sphere;
        const bool points = !batch.transparent;  // see-through ones blend in order: quads alone
        BatchData data;
        data.first = sphere ? sphereData_.size() : instanceData_.size();
        data.firstPoint = sphere ? spherePoints_.size() : stickPoints_.size();
        for (std::size_t k = batch.first; k < batch.first + batch.count; ++k) {
            const DrawItem& item = items[batches.order[k]];
            if (sphere) {
                addSphere(Vec3(view * item.world[3]), sphereRadius(item.world), rgba(item.color), points, pixels);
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
            if (batch.kind != DrawKind::Stick) {
                instanceData_.push_back(instance);
                continue;
            }
            if (nearEye(modelView)) {
                nearSticks_.push_back(instance);
                continue;
            }
            {
                const Vec3 a = Vec3(modelView[3] - 0.5f * modelView[1]), b = Vec3(modelView[3] + 0.5f * modelView[1]);
                const float r = 0.575f * std::max(glm::length(Vec3(modelView[0])), glm::length(Vec3(modelView[2])));
                const auto [at, side] = stickSprite(a, b, r, pixels.scale);
                if (pixels.outside(at, side)) continue;
                if (points && side <= pixels.pointLimit && pixels.inside(at, side)) {
                    stickPoints_.push_back({instance, Vec4(at, side)});
                    continue;
                }
            }
            instanceData_.push_back(instance);
        }
        // A batch's sticks near the eye come last, for their own draw.
        data.near = nearSticks_.size();
        instanceData_.insert(instanceData_.end(), nearSticks_.begin(), nearSticks_.end());
        nearSticks_.clear();
        data.count = (sphere ? sphereData_.size() : instanceData_.size()) - data.first;
        data.points = (sphere ? spherePoints_.size() : stickPoints_.size()) - data.firstPoint;
        batchData_.push_back(data);
    }
    uploadImpostors(view, pixels, moving);
    fill(bondInstances_, bondCapacity_, bondData_.data(), bondData_.size() * sizeof(BondInstance));
    fill(bondPointBuffer_, bondPointCapacity_, bondPoints_.data(), bondPoints_.size() * sizeof(BondInstance));
    fill(sphereInstances_, sphereCapacity_, sphereData_.data(), sphereData_.size() * sizeof(SphereInstance));
    fill(instances_, instanceCapacity_, instanceData_.data(), instanceData_.size() * sizeof(Instance));
    fill(spherePointBuffer_, spherePointCapacity_, spherePoints_.data(), spherePoints_.size() * sizeof(SpherePoint));
    fill(stickPointBuffer_, stickPointCapacity_, stickPoints_.data(), stickPoints_.size() * sizeof(StickPoint));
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

SceneRenderer::Program& SceneRenderer::programFor(DrawKind kind) {
    auto& program = programs_[static_cast<std::size_t>(kind)];
    if (!program) {
        switch (kind) {
            case DrawKind::Sphere: program = std::make_unique<Program>(kSphereVertexShader, kSphereFragmentShader); break;
            case DrawKind::Stick: program = std::make_unique<Program>(kStickVertexShader, kStickFragmentShader); break;
            case DrawKind::Mesh: program = std::make_unique<Program>(kMeshVertexShader, kMeshFragmentShader); break;
            case DrawKind::Bond:
                program = std::make_unique<Program>(kStickVertexShader, kStickFragmentShader, kBondDefines);
                break;
        }
    }
    return *program;
}

void SceneRenderer::prepareImpostors() {
    programFor(DrawKind::Sphere);
    programFor(DrawKind::Bond);
    glFlush();  // on their way to the compiler now, not at the end of the frame
}

const SceneRenderer::Program& SceneRenderer::use(DrawKind kind) {
    Program& program = programFor(kind);
    if (!program.located) {
        program.projection = program.program.uniform("uProjection");
        program.box = program.program.uniform("uBox");
        program.point = program.program.uniform("uPoint");
        program.pixelRay = program.program.uniform("uPixelRay");
        program.located = true;
    }
    program.program.use();
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(projection_));
    glUniform4fv(program.pixelRay, 1, glm::value_ptr(pixelRay_));
    glUniform1i(program.point, 0);
    return program;
}

void SceneRenderer::pointInstances(GLuint buffer, std::size_t first, std::size_t stride) const {
    // ES 3.0 has no base instance: the attributes start at the batch instead.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t base = first * stride;
    for (GLuint a = 0; a < kInstanceAttributes; ++a)
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(base + a * sizeof(Vec4)));
}

void SceneRenderer::pointBonds(GLuint buffer, std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t base = first * sizeof(BondInstance);
    constexpr auto stride = static_cast<GLsizei>(sizeof(BondInstance));
    for (GLuint a = 0; a < 2; ++a)
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + a * sizeof(Vec4)));
    for (GLuint a = 0; a < 2; ++a)
        glVertexAttribPointer(kFirstInstanceAttribute + 2 + a, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(base + 2 * sizeof(Vec4) + a * sizeof(std::uint32_t)));
}

void SceneRenderer::drawBatch(const DrawBatch& batch, const BatchData& data, const DrawBatches& batches,
                              const std::vector<DrawItem>& items, bool multisampled) {
    const auto count = static_cast<GLsizei>(data.count);
    const std::size_t first = data.first;
    const auto points = static_cast<GLsizei>(data.points);
    if (count == 0 && points == 0) return;
    // Opaque impostors fade their outline into the samples they cover.
    const bool coverage = multisampled && !batch.transparent;
    if (coverage) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    switch (batch.kind) {
        case DrawKind::Sphere:
        {
            const Program& program = use(DrawKind::Sphere);
            glDisable(GL_CULL_FACE);
            glBindVertexArray(sphereVao_);
            glBindBuffer(GL_ARRAY_BUFFER, sphereInstances_);
            for (GLuint a = 1; a <= 2; ++a)
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(SphereInstance),
                                      reinterpret_cast<const void*>(first * sizeof(SphereInstance) + (a - 1) * sizeof(Vec4)));
            if (count > 0) glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
            if (points > 0) {
                glUniform1i(program.point, 1);
                glBindVertexArray(spherePointVao_);
                glBindBuffer(GL_ARRAY_BUFFER, spherePointBuffer_);
                const std::size_t base = data.firstPoint * sizeof(SpherePoint);
                for (GLuint a = 1; a <= 3; ++a)
                    glVertexAttribPointer(a, a == 3 ? 1 : 4, GL_FLOAT, GL_FALSE, sizeof(SpherePoint),
                                          reinterpret_cast<const void*>(base + (a - 1) * sizeof(Vec4)));
                glDrawArrays(GL_POINTS, 0, points);
            }
            break;
        }
        case DrawKind::Stick: {
            const Program& program = use(DrawKind::Stick);
            const GLint box = program.box;
            glBindVertexArray(stickVao_);
            glDisable(GL_CULL_FACE);
            const auto nearCount = static_cast<GLsizei>(data.near);
            if (count > nearCount) {
                glUniform1i(box, 0);
                pointInstances(instances_, first, sizeof(Instance));
                glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count - nearCount);
            }
            if (nearCount > 0) {
                glUniform1i(box, 1);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);  // the far faces: seen also from inside the box
                glFrontFace(GL_CW);
                pointInstances(instances_, first + static_cast<std::size_t>(count - nearCount), sizeof(Instance));
                glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, nearCount);
                glDisable(GL_CULL_FACE);
            }
            if (points > 0) {
                glUniform1i(box, 0);
                glUniform1i(program.point, 1);
                glBindVertexArray(stickPointVao_);
                pointInstances(stickPointBuffer_, data.firstPoint, sizeof(StickPoint));
                glVertexAttribPointer(kFirstInstanceAttribute + kInstanceAttributes, 4, GL_FLOAT, GL_FALSE,
                                      sizeof(StickPoint),
                                      reinterpret_cast<const void*>(data.firstPoint * sizeof(StickPoint) + sizeof(Instance)));
                glDrawArrays(GL_POINTS, 0, points);
            }
            break;
        }
        case DrawKind::Bond: {
            const Program& program = use(DrawKind::Bond);
            glBindVertexArray(bondVao_);
            glDisable(GL_CULL_FACE);
            const auto nearCount = static_cast<GLsizei>(data.near);
            if (count > nearCount) {
                glUniform1i(program.box, 0);
                pointBonds(bondInstances_, first);
                glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count - nearCount);
            }
            if (nearCount > 0) {
                glUniform1i(program.box, 1);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);  // the far faces: seen also from inside the box
                glFrontFace(GL_CW);
                pointBonds(bondInstances_, first + static_cast<std::size_t>(count - nearCount));
                glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, nearCount);
                glDisable(GL_CULL_FACE);
            }
            if (points > 0) {
                glUniform1i(program.box, 0);
                glUniform1i(program.point, 1);
                glBindVertexArray(bondPointVao_);
                pointBonds(bondPointBuffer_, data.firstPoint);
                glDrawArrays(GL_POINTS, 0, points);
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
            pointInstances(instances_, first, sizeof(Instance));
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

void SceneRenderer::draw(const Screen* screen, Vec2 drawable, bool multisampled, bool moving) {
    drawn_ = {};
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
    const DepthSpan span = collectDrawItems(*screen, view, items_, &impostors_);
    projection_ = camera->projection(camera->depthRangeFor(span.nearest, span.farthest));
    PixelMapping pixels;
    pixels.size = glm::max(drawable, Vec2(1.0f));
    pixels.scale = projection_[1][1] * 0.5f * pixels.size.y;
    pixels.shift = Vec2(projection_[2][0], projection_[2][1]);
    pixels.pointLimit = std::min(largestPoint_, kLargestPointSprite);
    // The eye ray through pixel p: x / z = (ndc.x - shift.x) / P00, ndc.x = 2 p.x / width - 1.
    pixelRay_ = Vec4(2.0f / (pixels.size.x * projection_[0][0]), 2.0f / (pixels.size.y * projection_[1][1]),
                     (-1.0f - pixels.shift.x) / projection_[0][0], (-1.0f - pixels.shift.y) / projection_[1][1]);
    batchDrawItems(items_, batches_);
    const std::vector<DrawItem>& items = items_;
    const DrawBatches& batches = batches_;
    upload(items, batches, view, pixels, moving);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    bool blending = false;
    for (std::size_t i = 0; i <= batches.batches.size(); ++i) {
        const bool last = i == batches.batches.size();
        // Impostor batches are opaque: after the opaque items, before blending.
        if ((last || batches.batches[i].transparent) && !blending)
            for (std::size_t k = 0; k < impostorBatches_.size(); ++k)
                drawBatch(impostorBatches_[k], impostorData_[k], batches, items, multisampled);
        if (last) break;
        if (batches.batches[i].transparent && !blending) {
            // Transparent: back to front, blended, leaving the depth buffer as it is.
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        drawBatch(batches.batches[i], batchData_[i], batches, items, multisampled);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace atomscope
