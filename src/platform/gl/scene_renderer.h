#pragma once
// Draws a screen's 3D objects: the main camera's background, then every
// shown mesh with its material's colour (see draw_order.h for the order and
// the batches). Each batch is one instanced draw, so the cost of a frame
// follows the pixels covered rather than the number of objects: spheres are
// ray-cast impostors on one quad each, sticks (cylinders) impostors on a box
// each, and other meshes are uploaded once per Mesh and drawn as triangles.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gl/draw_order.h"
#include "platform/gl/gl.h"
#include "platform/gl/shaders.h"

namespace atomscope {

class Camera;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the drawable and draws the screen as its main camera sees it.
    void draw(const Screen* screen, Vec2 drawable, bool multisampled);

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;  // an expired source frees the buffers
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
        bool closed = false;  // a built-in closed shape: back faces can be culled
    };
    struct SphereInstance {
        Vec4 sphere;  // view-space centre, radius
        Vec4 color;
    };
    // Model-view rows of an affine 3x4 matrix, and the rows of its inverse.
    struct Instance {
        Vec4 rows[3];
        Vec4 inverseRows[3];
        Vec4 color;
    };

    const GpuMesh& meshFor(const MeshPtr& mesh);
    static void free(GpuMesh& mesh);
    void releaseUnused();
    // Fills the instance buffers for all batches at once.
    void upload(const std::vector<DrawItem>& items, const DrawBatches& batches, const Mat4& view);
    static void fill(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);
    void drawBatch(const DrawBatches& batches, std::size_t index, const std::vector<DrawItem>& items,
                   bool multisampled);
    // Points the instance attributes of the bound VAO at a batch's instances.
    void pointInstances(std::size_t first) const;

    // A program is compiled when its kind is first drawn: a screen without
    // sticks, say, never holds the sticks' program (memory, and startup time).
    struct Program {
        Program(const char* vertex, const char* fragment)
            : program(vertex, fragment), projection(program.uniform("uProjection")), box(program.uniform("uBox")) {}
        ShaderProgram program;
        GLint projection, box;
    };
    // Makes the kind's program current, with this frame's projection.
    const Program& use(DrawKind kind);

    std::unique_ptr<Program> programs_[3];  // by DrawKind
    GLuint quad_ = 0, sphereVao_ = 0, sphereInstances_ = 0;
    GLuint cube_ = 0, cubeIndices_ = 0, stickVao_ = 0;
    GLuint instances_ = 0;
    std::size_t sphereCapacity_ = 0, instanceCapacity_ = 0;  // bytes
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    Mat4 projection_{1.0f};
    // This frame's items and batches (kept, so their memory is reused).
    std::vector<DrawItem> items_;
    DrawBatches batches_;
    // This frame's instances, and where each batch's begin (by batch index).
    std::vector<SphereInstance> sphereData_;
    std::vector<Instance> instanceData_;
    std::vector<std::size_t> batchStart_;
    std::vector<std::size_t> batchCount_;
    std::vector<std::size_t> batchNear_;  // of a stick batch's instances, those near the eye
    std::vector<Instance> nearSticks_;
};

}  // namespace atomscope
