#pragma once
// Shader programs of the scene pass. Sources are written in the subset that
// GLSL 3.30 core and GLSL ES 3.00 share; a version prefix picks the dialect.
#include <stdexcept>
#include <string>

#include "platform/gl/gl.h"

namespace atomscope {

struct ShaderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "#version 330 core", or "#version 300 es" when built for OpenGL ES.
const char* glslVersion();

class ShaderProgram {
public:
    // Compiles and links. `defines` ("#define X\n" lines) come right after
    // the version, for variants of one source. How that went is asked only
    // by check(), the first use() or uniform(): a GL that compiles on a
    // thread or process of its own (a browser's) works on it meanwhile.
    ShaderProgram(const char* vertexSource, const char* fragmentSource, const char* defines = "");
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Throws ShaderError with the compiler's log; after it has passed once, costs nothing.
    void check();
    void use() {
        check();
        glUseProgram(id_);
    }
    GLint uniform(const char* name) {
        check();
        return glGetUniformLocation(id_, name);
    }

private:
    GLuint id_ = 0;
    GLuint vertex_ = 0, fragment_ = 0;  // until checked: their logs tell why a program did not link
};

// The programs of the scene pass; all share one lighting function.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kStickVertexShader;
extern const char* const kStickFragmentShader;
// The stick program's variant for an impostor batch's sticks: each instance
// brings its ends in view space and a colour for each half.
extern const char* const kBondDefines;
extern const char* const kSphereVertexShader;
extern const char* const kSphereFragmentShader;

}  // namespace atomscope
