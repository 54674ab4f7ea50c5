#pragma once
// Draws a screen's 3D objects: the main camera's background, then every
// shown mesh with its material's colour (see draw_order.h for the order).
// Spheres are drawn as ray-cast impostors, one quad each; other meshes are
// uploaded once per Mesh and drawn as triangles.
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

    const GpuMesh& meshFor(const MeshPtr& mesh);
    void releaseUnused();
    void drawMesh(const DrawItem& item, const Camera& camera, bool transparent);
    void drawSpheres(const std::vector<SphereInstance>& spheres, const Mat4& projection);

    ShaderProgram meshProgram_;
    ShaderProgram sphereProgram_;
    GLint meshModelView_, meshProjection_, meshNormalMatrix_, meshColor_;
    GLint sphereProjection_;
    GLuint quad_ = 0, instances_ = 0, sphereVao_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<SphereInstance> opaqueSpheres_;
};

}  // namespace atomscope
