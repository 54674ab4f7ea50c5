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
const vec3 kKey = vec3(-0.42, 0.62, -0.66);
const vec3 kFill = vec3(0.62, -0.28, -0.73);
vec3 shade(vec3 base, vec3 n, vec3 toEye) {
    float key = max(dot(n, kKey), 0.0);
    float fill = max(dot(n, kFill), 0.0);
    float specular = key > 0.0 ? pow(max(dot(n, normalize(kKey + toEye)), 0.0), 40.0) : 0.0;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    return base * (0.30 + 0.70 * key + 0.22 * fill) + vec3(0.30 * specular + 0.06 * rim);
}
)";

GLuint compile(GLenum stage, const char* body, bool lit) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {kPrefix, lit ? kLighting : "", body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw ShaderError(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace

const char* glslVersion() {
#ifdef ATOMSCOPE_GLES
    return "#version 300 es";
#else
    return "#version 330 core";
#endif
}

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, false);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, true);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        glDeleteProgram(id_);
        throw ShaderError(std::string("shaders do not link: ") + log.data());
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vPosition;
out vec3 vNormal;
void main() {
    vec4 p = uModelView * vec4(aPosition, 1.0);
    vPosition = p.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uProjection * p;
}
)";

const char* const kMeshFragmentShader = R"(
in vec3 vPosition;
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;  // open surfaces are lit from both sides
    fragColor = vec4(shade(uColor.rgb, n, normalize(-vPosition)), uColor.a);
}
)";

// One camera-facing quad per sphere, just large enough to cover the sphere's
// outline under perspective: it lies through the centre, across the line of
// sight, where the cone of tangent rays from the eye is r*d/sqrt(d^2-r^2) wide.
const char* const kSphereVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aSphere;  // view-space centre, radius
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec3 vPoint;
flat out vec4 vSphere;
flat out vec4 vColor;
void main() {
    vec3 c = aSphere.xyz;
    float r = aSphere.w;
    float d = length(c);
    vec3 w = c / d;
    vec3 u = normalize(cross(abs(w.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), w));
    vec3 v = cross(w, u);
    float halfSize = 1.02 * r * d / sqrt(max(d * d - r * r, 1e-6));
    vPoint = c + (u * aCorner.x + v * aCorner.y) * halfSize;
    vSphere = aSphere;
    vColor = aColor;
    gl_Position = uProjection * vec4(vPoint, 1.0);
}
)";

// Casts the eye ray through the fragment against the sphere and writes the
// depth of the hit, so impostors meet meshes and each other exactly. The
// outline fades over one pixel (alpha to coverage smooths it with MSAA).
const char* const kSphereFragmentShader = R"(
in vec3 vPoint;
flat in vec4 vSphere;
flat in vec4 vColor;
uniform mat4 uProjection;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vPoint);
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
