# The window front end: SDL2 window, OpenGL 3.3 core drawing (platform/gl),
# Dear ImGui widgets (glyphs from ImGui's own stb_truetype builder, so
# they measure as platform/text does).
#
# OpenGL ES 3.0: the shaders pick their dialect by a version prefix, so an
# ES build defines ATOMSCOPE_GLES and compiles ImGui's OpenGL3 backend
# with IMGUI_IMPL_OPENGL_ES3 in place of the packaged one, which is built
# for desktop GL (the web build does so: cmake/web.cmake).
find_package(PkgConfig REQUIRED)
# Order matters for the static libimgui: -limgui -lstb -lSDL2.
pkg_check_modules(ATOMSCOPE_DESKTOP_DEPS REQUIRED IMPORTED_TARGET imgui sdl2)
find_package(OpenGL REQUIRED)

atomscope_layer(atomscope_gl SOURCES ${ATOMSCOPE_GL_SOURCES} LINKS atomscope_platform)
target_link_libraries(atomscope_gl PRIVATE PkgConfig::ATOMSCOPE_DESKTOP_DEPS OpenGL::GL)
atomscope_layer(atomscope_window SOURCES ${ATOMSCOPE_WINDOW_SOURCES} LINKS atomscope_gl atomscope_runner)
target_link_libraries(atomscope_window PRIVATE PkgConfig::ATOMSCOPE_DESKTOP_DEPS OpenGL::GL)
