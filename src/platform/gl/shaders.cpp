#include "platform/gl/shaders.h"

#include <vector>

namespace atomscope {

namespace {

#ifdef ATOMSCOPE_GLES
constexpr const char* kPrefix = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kPrefix = "#version 330 core\n";
#endif

// Blinn-Phong with a key light from the upper left, a weaker fill from the
// lower right and ambient light. View space (left-handed: +z away from the
// eye); the lights move with the camera, so a turned model stays lit.
constexpr const char* kLighting = R"(
// The eye ray through this fragment, in view space (z = 1): impostors cast
// it whatever their proxy, a quad or a point sprite.
uniform vec4 uPixelRay;
vec3 pixelRay() { return vec3(gl_FragCoord.xy * uPixelRay.xy + uPixelRay.zw, 1.0); }
const vec3 kKey = vec3(-0.42, 0.62, -0.66);
const vec3 kFill = vec3(0.62, -0.28, -0.73);
vec3 shade(vec3 base, vec3 n, vec3 toEye) {
    float key = max(dot(n, kKey), 0.0);
    float fill = max(dot(n, kFill), 0.0);
    // Powers by multiplication: pow() is dear on software renderers.
    float h = max(dot(n, normalize(kKey + toEye)), 0.0);
    float h2 = h * h, h8 = h2 * h2 * h2 * h2;
    float h32 = h8 * h8 * h8 * h8;
    float specular = key > 0.0 ? h32 * h8 : 0.0;  // h^40
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge;
    return base * (0.30 + 0.70 * key + 0.22 * fill) + vec3(0.30 * specular + 0.06 * rim);
}
)";

GLuint compile(GLenum stage, const char* body, bool lit, const char* defines) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {kPrefix, defines, lit ? kLighting : "", body};
    glShaderSource(shader, 4, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

std::string compileLog(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return *log.data() ? log.data() : "(no log)";
}

}  // namespace

const char* glslVersion() {
#ifdef ATOMSCOPE_GLES
    return "#version 300 es";
#else
    return "#version 330 core";
#endif
}

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource, const char* defines)
    : id_(glCreateProgram()),
      vertex_(compile(GL_VERTEX_SHADER, vertexSource, false, defines)),
      fragment_(compile(GL_FRAGMENT_SHADER, fragmentSource, true, defines)) {
    glAttachShader(id_, vertex_);
    glAttachShader(id_, fragment_);
    glLinkProgram(id_);
}

void ShaderProgram::check() {
    if (!vertex_) return;
    std::string failure;
    for (const GLuint shader : {vertex_, fragment_})
        if (failure.empty())
            if (std::string log = compileLog(shader); !log.empty()) failure = "shader does not compile: " + log;
    GLint ok = GL_FALSE;
    if (failure.empty()) glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (failure.empty() && !ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        failure = std::string("shaders do not link: ") + log.data();
    }
    // Checked once: a program that failed stays failed, and says so again.
    if (!failure.empty()) throw ShaderError(failure);
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
}

ShaderProgram::~ShaderProgram() {
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    glDeleteProgram(id_);
}

// Instanced: each instance brings its model-view transform (three rows of
// an affine 3x4 matrix), the rows of its inverse (whose transpose turns
// normals) and its colour.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aInverse0;
layout(location = 6) in vec4 aInverse1;
layout(location = 7) in vec4 aInverse2;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aVertexColor;
uniform mat4 uProjection;
out vec3 vPosition;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vPosition = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    vNormal = mat3(aInverse0.xyz, aInverse1.xyz, aInverse2.xyz) * aNormal;
    vColor = aColor * aVertexColor;
    gl_Position = uProjection * vec4(vPosition, 1.0);
}
)";

const char* const kMeshFragmentShader = R"(
in vec3 vPosition;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;  // open surfaces are lit from both sides
    fragColor = vec4(shade(vColor.rgb, n, normalize(-vPosition)), vColor.a);
}
)";

// Sticks (the unit cylinder: radius 0.5, y from -0.5 to 0.5) as ray-cast
// impostors, each fragment casting the eye ray against the cylinder in the
// stick's own space, so any affine placement works, also a squashed or
// mirrored one. Instances as for meshes.
//
// A small stick is a point sprite (uPoint) around its middle, sized by the
// renderer to hold both ends; a larger one a quad (corners x, y = +-0.5 of
// the unit cube) through the stick's middle, across the line of sight,
// spanning what the eye sees of both ends: each end lies within a sphere of the stick's radius, whose
// outline (r*d/sqrt(d^2-r^2) wide, as for spheres) is carried onto the quad's
// plane along the eye's rays. Sticks reaching near the eye (uBox) draw the
// far faces of a box around the cylinder instead, which holds wherever the
// eye is. Both proxies are a little wider than the stick so its outline can
// fade.
const char* const kStickVertexShader = R"(
layout(location = 0) in vec3 aCorner;  // of the unit cube
#ifdef TWO_COLOURS
// The rows below come from the ends: the unit cylinder stretched from one to
// the other, as wide as the radius asks.
layout(location = 2) in vec4 aEndA;  // view space; the radius
layout(location = 3) in vec4 aEndB;  // view space; a point sprite's size in pixels
layout(location = 4) in vec4 aColor;   // the half at end A
layout(location = 5) in vec4 aColorB;  // the half at end B
vec4 row0, row1, row2, inverse0, inverse1, inverse2;
flat out vec4 vColorB;
void placeStick() {
    vec3 a = aEndA.xyz, b = aEndB.xyz, c = 0.5 * (a + b);
    vec3 y = b - a;
    float len = max(length(y), 1e-6);
    vec3 along = y / len;
    vec3 x = normalize(cross(along, abs(along.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 z = cross(x, along);
    float width = 2.0 * aEndA.w;
    row0 = vec4(x.x * width, y.x, z.x * width, c.x);
    row1 = vec4(x.y * width, y.y, z.y * width, c.y);
    row2 = vec4(x.z * width, y.z, z.z * width, c.z);
    // The columns are at right angles: the inverse's rows are the columns
    // divided by their squared lengths.
    vec3 ix = x / width, iy = y / (len * len), iz = z / width;
    inverse0 = vec4(ix, -dot(ix, c));
    inverse1 = vec4(iy, -dot(iy, c));
    inverse2 = vec4(iz, -dot(iz, c));
    vColorB = aColorB;
}
#else
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aInverse0;
layout(location = 6) in vec4 aInverse1;
layout(location = 7) in vec4 aInverse2;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aPoint;  // a point sprite's: where, and its size in pixels
vec4 row0, row1, row2, inverse0, inverse1, inverse2;
void placeStick() {
    row0 = aRow0;
    row1 = aRow1;
    row2 = aRow2;
    inverse0 = aInverse0;
    inverse1 = aInverse1;
    inverse2 = aInverse2;
}
#endif
uniform mat4 uProjection;
uniform bool uBox;
uniform bool uPoint;
// Few varyings: a software renderer sets each up for every triangle.
flat out vec4 vInverse0;
flat out vec4 vInverse1;
flat out vec4 vInverse2;
flat out vec4 vColor;
vec3 toView(vec3 p) {
    vec4 h = vec4(p, 1.0);
    return vec3(dot(row0, h), dot(row1, h), dot(row2, h));
}
void main() {
    placeStick();
    vec3 view;
    if (uPoint) {
#ifdef TWO_COLOURS
        // Around the middle of the ends as the eye sees them.
        float depth = 0.5 * (aEndA.z + aEndB.z);
        view = vec3(0.5 * (aEndA.xy / aEndA.z + aEndB.xy / aEndB.z) * depth, depth);
        gl_PointSize = aEndB.w;
#else
        view = aPoint.xyz;
        gl_PointSize = aPoint.w;
#endif
    } else if (uBox) {
        view = toView(aCorner * vec3(1.25, 1.0, 1.25));
    } else {
        vec3 a = toView(vec3(0.0, -0.5, 0.0));
        vec3 b = toView(vec3(0.0, 0.5, 0.0));
        float r = 0.575 * max(length(vec3(row0.x, row1.x, row2.x)), length(vec3(row0.z, row1.z, row2.z)));
        vec3 w = normalize(a + b);
        float plane = dot(a + b, w) * 0.5;
        vec3 end = aCorner.y < 0.0 ? a : b;
        vec3 ends[2] = vec3[2](a, b);
        float reach = 0.0;
        for (int i = 0; i < 2; ++i) {
            float d = length(ends[i]);
            float along = dot(ends[i], w);
            reach = max(reach, r * d / sqrt(max(d * d - r * r, 1e-6)) * plane / along * d / along);
        }
        vec3 axis = b * (plane / dot(b, w)) - a * (plane / dot(a, w));
        axis = length(axis) > 1e-6 * plane ? normalize(axis) : normalize(cross(w, abs(w.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
        vec3 side = cross(w, axis);
        view = end * (plane / dot(end, w)) + (axis * sign(aCorner.y) + side * sign(aCorner.x)) * reach;
    }
    vInverse0 = inverse0;
    vInverse1 = inverse1;
    vInverse2 = inverse2;
    vColor = aColor;
    gl_Position = uProjection * vec4(view, 1.0);
}
)";

const char* const kBondDefines = "#define TWO_COLOURS\n";

// The side is hit where the ray comes within 0.5 of the axis, between the
// caps; a cap where the ray crosses its plane within the rim. How near the
// ray passes the axis, against how fast that changes across the screen,
// gives the outline's coverage (alpha to coverage smooths it with MSAA).
const char* const kStickFragmentShader = R"(
flat in vec4 vInverse0;
flat in vec4 vInverse1;
flat in vec4 vInverse2;
flat in vec4 vColor;
#ifdef TWO_COLOURS
flat in vec4 vColorB;
#endif
uniform mat4 uProjection;
out vec4 fragColor;
void main() {
    // The eye ray t * vView, in the stick's own space o + t * d (the
    // inverse's last column is where the eye is).
    vec3 vView = pixelRay();
    vec3 o = vec3(vInverse0.w, vInverse1.w, vInverse2.w);
    vec3 d = vec3(dot(vInverse0.xyz, vView), dot(vInverse1.xyz, vView), dot(vInverse2.xyz, vView));
    float a = dot(d.xz, d.xz);
    float b = dot(o.xz, d.xz);
    float c = dot(o.xz, o.xz) - 0.25;
    float miss = abs(o.x * d.z - o.z * d.x) * inversesqrt(max(a, 1e-20));
    float coverage = clamp((0.5 - miss) / max(fwidth(miss), 1e-6) + 0.5, 0.0, 1.0);
    float t = -1.0;
    vec3 n = vec3(0.0);
    if (coverage > 0.0 && a > 1e-12) {
        float side = (-b - sqrt(max(b * b - a * c, 0.0))) / a;
        vec3 h = o + side * d;
        if (side > 0.0 && abs(h.y) <= 0.5) {
            t = side;
            n = vec3(h.x, 0.0, h.z);
        }
    }
    if (abs(d.y) > 1e-12) {
        for (int i = 0; i < 2; ++i) {
            float y = i == 0 ? -0.5 : 0.5;
            float cap = (y - o.y) / d.y;
            vec2 q = o.xz + cap * d.xz;
            if (cap > 0.0 && (t < 0.0 || cap < t) && dot(q, q) <= 0.25) {
                t = cap;
                n = vec3(0.0, y, 0.0);
                coverage = 1.0;
            }
        }
    }
    if (t < 0.0 || coverage <= 0.0) discard;
    vec3 hit = t * vView;
    vec3 normal = normalize(mat3(vInverse0.xyz, vInverse1.xyz, vInverse2.xyz) * n);
    vec4 clip = uProjection * vec4(hit, 1.0);
    gl_FragDepth = clamp(0.5 * clip.z / clip.w + 0.5, 0.0, 1.0);
#ifdef TWO_COLOURS
    vec4 color = o.y + t * d.y < 0.0 ? vColor : vColorB;
#else
    vec4 color = vColor;
#endif
    fragColor = vec4(shade(color.rgb, normal, normalize(-hit)), color.a * coverage);
}
)";

// One camera-facing quad per sphere, just large enough to cover the sphere's
// outline under perspective: it lies through the centre, across the line of
// sight, where the cone of tangent rays from the eye is r*d/sqrt(d^2-r^2) wide.
// A small sphere is a point sprite instead (uPoint), sized by the renderer.
const char* const kSphereVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aSphere;  // view-space centre, radius
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;  // a point sprite's, in pixels
uniform mat4 uProjection;
uniform bool uPoint;
flat out vec4 vSphere;
flat out vec4 vColor;
void main() {
    vec3 c = aSphere.xyz;
    float r = aSphere.w;
    vSphere = aSphere;
    vColor = aColor;
    if (uPoint) {
        gl_PointSize = aSize;
        gl_Position = uProjection * vec4(c, 1.0);
        return;
    }
    float d = length(c);
    vec3 w = c / d;
    vec3 u = normalize(cross(abs(w.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), w));
    vec3 v = cross(w, u);
    float halfSize = 1.02 * r * d / sqrt(max(d * d - r * r, 1e-6));
    gl_Position = uProjection * vec4(c + (u * aCorner.x + v * aCorner.y) * halfSize, 1.0);
}
)";

// Casts the eye ray through the fragment against the sphere and writes the
// depth of the hit, so impostors meet meshes and each other exactly. The
// outline fades over one pixel (alpha to coverage smooths it with MSAA).
const char* const kSphereFragmentShader = R"(
flat in vec4 vSphere;
flat in vec4 vColor;
uniform mat4 uProjection;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(pixelRay());
    vec3 c = vSphere.xyz;
    float r = vSphere.w;
    float b = dot(dir, c);
    float miss = sqrt(max(dot(c, c) - b * b, 0.0));  // closest approach of the ray to the centre
    float edge = max(fwidth(miss), 1e-6);
    float coverage = clamp((r - miss) / edge + 0.5, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    float t = b - sqrt(max(r * r - miss * miss, 0.0));
    vec3 hit = dir * t;
    vec3 n = normalize(hit - c);
    vec4 clip = uProjection * vec4(hit, 1.0);
    gl_FragDepth = clamp(0.5 * clip.z / clip.w + 0.5, 0.0, 1.0);
    fragColor = vec4(shade(vColor.rgb, n, -dir), vColor.a * coverage);
}
)";

}  // namespace atomscope
