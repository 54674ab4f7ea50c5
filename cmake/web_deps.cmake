# The web build's libraries, compiled from the sources scripts/web-deps
# unpacks into ATOMSCOPE_WEB_DEPS: GLM and the other header-only libraries
# from a folder that holds only them, SDL2 with its emscripten backend, and
# Dear ImGui with its SDL and OpenGL ES 3 backends, and zlib's unpacking half. SDL's own CMake configure
# runs hundreds of emcc checks; its sources for this one platform compile
# directly in seconds, with the configuration SDL ships for emscripten.
set(ATOMSCOPE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Folder prepared by scripts/web-deps")
if(NOT EXISTS ${ATOMSCOPE_WEB_DEPS}/sdl2/include/SDL.h OR NOT EXISTS ${ATOMSCOPE_WEB_DEPS}/imgui/imgui.h
   OR NOT EXISTS ${ATOMSCOPE_WEB_DEPS}/zlib/zlib.h)
  message(FATAL_ERROR "no SDL2, ImGui or zlib sources in ${ATOMSCOPE_WEB_DEPS}: run scripts/web-deps")
endif()

# Emscripten catches no exception unless told to, and the app reports its
# errors by exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(atomscope_headers INTERFACE)
target_include_directories(atomscope_headers SYSTEM INTERFACE ${ATOMSCOPE_WEB_DEPS}/include)
add_library(glm::glm ALIAS atomscope_headers)

set(sdl ${ATOMSCOPE_WEB_DEPS}/sdl2/src)
file(GLOB ATOMSCOPE_SDL_SOURCES
  ${sdl}/*.c ${sdl}/atomic/*.c ${sdl}/audio/*.c ${sdl}/audio/dummy/*.c ${sdl}/audio/disk/*.c
  ${sdl}/audio/emscripten/*.c ${sdl}/cpuinfo/*.c ${sdl}/dynapi/*.c ${sdl}/events/*.c ${sdl}/file/*.c
  ${sdl}/filesystem/emscripten/*.c ${sdl}/haptic/*.c ${sdl}/haptic/dummy/*.c ${sdl}/hidapi/*.c
  ${sdl}/joystick/*.c ${sdl}/joystick/emscripten/*.c ${sdl}/joystick/virtual/*.c ${sdl}/libm/*.c
  ${sdl}/loadso/dlopen/*.c ${sdl}/locale/*.c ${sdl}/locale/emscripten/*.c ${sdl}/misc/*.c
  ${sdl}/misc/emscripten/*.c ${sdl}/power/*.c ${sdl}/power/emscripten/*.c ${sdl}/render/*.c
  ${sdl}/render/opengles2/*.c ${sdl}/render/software/*.c ${sdl}/sensor/*.c ${sdl}/sensor/dummy/*.c
  ${sdl}/stdlib/*.c ${sdl}/thread/*.c ${sdl}/thread/generic/*.c ${sdl}/timer/*.c ${sdl}/timer/unix/*.c
  ${sdl}/video/*.c ${sdl}/video/emscripten/*.c ${sdl}/video/yuv2rgb/*.c)
add_library(atomscope_sdl2 STATIC ${ATOMSCOPE_SDL_SOURCES})
# SDL's headers first: the emscripten sysroot has SDL 1 headers of the same names.
target_include_directories(atomscope_sdl2 BEFORE PUBLIC ${ATOMSCOPE_WEB_DEPS}/sdl2/include)
target_compile_options(atomscope_sdl2 PRIVATE -w)

set(imgui ${ATOMSCOPE_WEB_DEPS}/imgui)
add_library(atomscope_imgui STATIC
  ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp ${imgui}/imgui_tables.cpp ${imgui}/imgui_widgets.cpp
  ${imgui}/backends/imgui_impl_sdl.cpp ${imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(atomscope_imgui SYSTEM PUBLIC ${imgui})
target_compile_definitions(atomscope_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(atomscope_imgui PUBLIC atomscope_sdl2)
target_compile_options(atomscope_imgui PRIVATE -w)

# zlib: what unpacking needs (no compression), as the desktop's ZLIB::ZLIB.
set(zlib ${ATOMSCOPE_WEB_DEPS}/zlib)
add_library(atomscope_zlib STATIC
  ${zlib}/adler32.c ${zlib}/crc32.c ${zlib}/inffast.c ${zlib}/inflate.c ${zlib}/inftrees.c ${zlib}/zutil.c)
target_include_directories(atomscope_zlib SYSTEM PUBLIC ${zlib})
target_compile_options(atomscope_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS atomscope_zlib)
