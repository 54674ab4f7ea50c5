#pragma once
// Draws a screen's 3D objects: the main camera's background, then every
// shown mesh with its material's colour (see draw_order.h for the order and
// the batches). Each batch is one instanced draw, so the cost of a frame
// follows the pixels covered rather than the number of objects: spheres are
// ray-cast impostors on one quad each, sticks (cylinders) impostors on a box
// each, and other meshes are uploaded once per Mesh and drawn as triangles.
//
// Level of detail: opaque impostors that cover only a few pixels (the atoms
// and sticks of a large model) are drawn as point sprites instead, one
// vertex each. A software renderer runs vertex shading and triangle set-up
// on the drawing thread alone, four vertices and two triangles a quad, while
// it shades pixels on every core: for many small impostors the vertices, not
// the pixels, were the cost of a frame.
#include <cstdint>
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
    // `moving`: a picture of a moving scene, in which an impostor batch's
    // sticks narrower than a pixel are left out: a large model's shape reads
    // from its atoms while it turns, and its sticks, most of such a
    // picture's vertices, come back in the full picture when it stops.
    void draw(const Screen* screen, Vec2 drawable, bool multisampled, bool moving = false);
    // The impostor batches' sticks in the last picture: drawn, and left out
    // as narrower than a pixel.
    struct Drawn {
        std::size_t sticks = 0, thinSticksLeftOut = 0;
    };
    const Drawn& drawn() const { return drawn_; }
    // Starts compiling the programs of a large model's batches (spheres and
    // their sticks) ahead of its first picture, as a file is being read: a
    // browser's GPU process compiles them while the page reads the file.
    void prepareImpostors();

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
    struct SpherePoint {
        SphereInstance sphere;
        float size;  // the sprite's side in pixels
    };
    // Model-view rows of an affine 3x4 matrix, and the rows of its inverse.
    struct Instance {
        Vec4 rows[3];
        Vec4 inverseRows[3];
        Vec4 color;
    };
    struct StickPoint {
        Instance stick;
        Vec4 point;  // the sprite's view-space centre, its side in pixels
    };
    // A stick of an impostor batch: its ends in view space, the radius, a
    // point sprite's side in pixels (0 for a quad or box), the halves' colours.
    struct BondInstance {
        Vec4 a;  // xyz, radius
        Vec4 b;  // xyz, sprite side
        std::uint32_t colorA, colorB;
    };
    // Where a batch's instances are in this frame's arrays.
    struct BatchData {
        std::size_t first = 0, count = 0;  // quads (spheres) or instances (sticks, meshes)
        std::size_t near = 0;              // of a stick batch's, those near the eye (the last ones)
        std::size_t firstPoint = 0, points = 0;
    };
    // How the frame's projection maps view space to pixels.
    struct PixelMapping {
        float scale = 1.0f;  // pixels per view unit at depth 1
        Vec2 size{1.0f};     // the drawable
        Vec2 shift{0.0f};    // of the view's centre, in normalised units
        // The sprite's side at most for an impostor to be drawn as a point.
        float pointLimit = 0.0f;
        // Whether a sprite of this side around view point `p` lies wholly on
        // the screen (a point whose centre leaves it is not drawn at all).
        bool inside(Vec3 p, float side) const;
        // Whether such a sprite lies wholly beyond an edge of the screen.
        bool outside(Vec3 p, float side) const;
    };

    const GpuMesh& meshFor(const MeshPtr& mesh);
    static void free(GpuMesh& mesh);
    void releaseUnused();
    // Fills the instance buffers for all batches at once, the impostor
    // batches' after the items'.
    void upload(const std::vector<DrawItem>& items, const DrawBatches& batches, const Mat4& view,
                const PixelMapping& pixels, bool moving);
    void uploadImpostors(const Mat4& view, const PixelMapping& pixels, bool moving);
    // Adds a sphere to this frame's quads or points.
    void addSphere(Vec3 centre, float radius, Vec4 color, bool points, const PixelMapping& pixels);
    static void fill(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);
    void drawBatch(const DrawBatch& batch, const BatchData& data, const DrawBatches& batches,
                   const std::vector<DrawItem>& items, bool multisampled);
    // Points the bound VAO's bond attributes at instances from `first` on.
    void pointBonds(GLuint buffer, std::size_t first) const;
    // Points the bound VAO's stick attributes at instances from `first` on,
    // `stride` bytes apart (per instance, or per vertex for point sprites).
    void pointInstances(GLuint buffer, std::size_t first, std::size_t stride) const;

    // A program is compiled when its kind is first drawn (or prepared): a
    // screen without sticks, say, never holds the sticks' program (memory,
    // and startup time).
    struct Program {
        Program(const char* vertex, const char* fragment, const char* defines = "") : program(vertex, fragment, defines) {}
        ShaderProgram program;
        // Looked up at the first use: asking for them waits for the link.
        GLint projection = -1, box = -1, point = -1, pixelRay = -1;
        bool located = false;
    };
    Program& programFor(DrawKind kind);
    // Makes the kind's program current, with this frame's projection.
    const Program& use(DrawKind kind);

    std::unique_ptr<Program> programs_[4];  // by DrawKind
    GLuint quad_ = 0, sphereVao_ = 0, sphereInstances_ = 0;
    GLuint cube_ = 0, cubeIndices_ = 0, stickVao_ = 0;
    GLuint instances_ = 0;
    GLuint spherePointVao_ = 0, spherePointBuffer_ = 0, stickPointVao_ = 0, stickPointBuffer_ = 0;
    GLuint bondVao_ = 0, bondInstances_ = 0, bondPointVao_ = 0, bondPointBuffer_ = 0;
    std::size_t sphereCapacity_ = 0, instanceCapacity_ = 0, spherePointCapacity_ = 0, stickPointCapacity_ = 0;  // bytes
    std::size_t bondCapacity_ = 0, bondPointCapacity_ = 0;
    float largestPoint_ = 1.0f;  // the GL's largest point sprite
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    Mat4 projection_{1.0f};
    Vec4 pixelRay_{0.0f};  // the eye ray through a pixel: its x, y are pixel * xy + zw
    // This frame's items and batches (kept, so their memory is reused).
    std::vector<DrawItem> items_;
    DrawBatches batches_;
    // This frame's instances, and where each batch's are (by batch index).
    std::vector<SphereInstance> sphereData_;
    std::vector<Instance> instanceData_;
    std::vector<SpherePoint> spherePoints_;
    std::vector<StickPoint> stickPoints_;
    std::vector<BatchData> batchData_;
    std::vector<Instance> nearSticks_;
    // This frame's impostor batches, drawn as batches of their own.
    std::vector<BatchDraw> impostors_;
    std::vector<DrawBatch> impostorBatches_;
    std::vector<BatchData> impostorData_;
    std::vector<BondInstance> bondData_, bondPoints_, nearBonds_;
    Drawn drawn_;
};

}  // namespace atomscope
