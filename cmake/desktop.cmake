# The desktop front end: SDL2 window, OpenGL 3.3 core, Dear ImGui widgets
# (glyphs from ImGui's own stb_truetype builder, so they measure as
# platform/text does). Included by the top CMakeLists.txt when
# src/platform/desktop/*.cpp exist (ATOMSCOPE_DESKTOP_SOURCES).
#
# OpenGL ES 3.0: the shaders pick their dialect by a version prefix, so an
# ES build defines ATOMSCOPE_GLES and compiles ImGui's OpenGL3 backend
# (/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp)
# with IMGUI_IMPL_OPENGL_ES3 in place of the packaged one, which is built
# for desktop GL.
find_package(PkgConfig REQUIRED)
# Order matters for the static libimgui: -limgui -lstb -lSDL2.
pkg_check_modules(ATOMSCOPE_DESKTOP_DEPS REQUIRED IMPORTED_TARGET imgui sdl2)
find_package(OpenGL REQUIRED)

add_library(atomscope_desktop STATIC ${ATOMSCOPE_DESKTOP_SOURCES})
target_link_libraries(atomscope_desktop
  PUBLIC atomscope_platform atomscope_app
  PRIVATE PkgConfig::ATOMSCOPE_DESKTOP_DEPS OpenGL::GL)
