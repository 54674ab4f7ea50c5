# The web front end and the site: atomscope.js/.wasm/.data with index.html,
# the manifest, icons and the service worker, all in ${CMAKE_BINARY_DIR}/site,
# static files that any web server can host.
set(ATOMSCOPE_SITE ${CMAKE_BINARY_DIR}/site)

list(FILTER ATOMSCOPE_WINDOW_SOURCES EXCLUDE REGEX "/(desktop_app|bench)\\.cpp$")  # the desktop's own loop
atomscope_layer(atomscope_gl SOURCES ${ATOMSCOPE_GL_SOURCES} src/web/stb_image_write.cpp LINKS atomscope_platform)
target_compile_definitions(atomscope_gl PUBLIC ATOMSCOPE_GLES)
target_include_directories(atomscope_gl SYSTEM PRIVATE ${ATOMSCOPE_WEB_DEPS}/include/stb)
atomscope_layer(atomscope_window SOURCES ${ATOMSCOPE_WINDOW_SOURCES} LINKS atomscope_gl atomscope_runner atomscope_imgui)
# Where the page preloads the font that the window draws and the layout measures with.
target_compile_definitions(atomscope_platform PUBLIC ATOMSCOPE_FONT_FILE="/fonts/DejaVuSans.ttf")

atomscope_layer(atomscope_fetch SOURCES
  src/platform/net/browser/fetch_downloads.cpp src/platform/net/picture_checks.cpp
  LINKS atomscope_platform)

# The font with only the glyphs the widget layer asks for (platform/text.cpp's
# ranges): a fifth of its size. Without Debian's fonttools, the whole font.
set(ATOMSCOPE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(ATOMSCOPE_WEB_FONT ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf)
find_program(PYFTSUBSET pyftsubset)
if(PYFTSUBSET)
  add_custom_command(OUTPUT ${ATOMSCOPE_WEB_FONT}
    COMMAND ${PYFTSUBSET} ${ATOMSCOPE_FONT} --output-file=${ATOMSCOPE_WEB_FONT} --layout-features=* --no-hinting
            --unicodes=U+0020-017F,U+0370-03FF,U+2010-2044,U+2070-209F,U+2150-215F,U+2190-21FF,U+2212-2213,U+2218-221E,U+2248,U+2260-2261,U+2264-2265,U+22C5
    DEPENDS ${ATOMSCOPE_FONT} COMMENT "Subsetting the font")
else()
  configure_file(${ATOMSCOPE_FONT} ${ATOMSCOPE_WEB_FONT} COPYONLY)
endif()
add_custom_target(atomscope_web_font DEPENDS ${ATOMSCOPE_WEB_FONT})

# The page's own lines in every language, for the time before the app runs.
file(GLOB ATOMSCOPE_PAGE_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/lang/*/page.txt)
set(ATOMSCOPE_PAGE_TEXTS ${CMAKE_BINARY_DIR}/page_texts.js)
add_custom_command(OUTPUT ${ATOMSCOPE_PAGE_TEXTS}
  COMMAND ${CMAKE_COMMAND} -DLANG_DIR=${CMAKE_SOURCE_DIR}/assets/lang -DOUT=${ATOMSCOPE_PAGE_TEXTS}
          -P ${CMAKE_SOURCE_DIR}/cmake/page_texts.cmake
  DEPENDS ${ATOMSCOPE_PAGE_TEXT_FILES} ${CMAKE_SOURCE_DIR}/cmake/page_texts.cmake COMMENT "Writing the page's texts")
add_custom_target(atomscope_page_texts DEPENDS ${ATOMSCOPE_PAGE_TEXTS})

add_executable(atomscope src/web/web_main.cpp)
add_dependencies(atomscope atomscope_web_font atomscope_page_texts)
target_link_libraries(atomscope PRIVATE atomscope_window atomscope_screens atomscope_fetch)
set_target_properties(atomscope PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ATOMSCOPE_SITE}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/web/page.js;${ATOMSCOPE_PAGE_TEXTS}")
target_link_options(atomscope PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1
  -sDYNAMIC_EXECUTION=0 -sMINIFY_HTML=0 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=[ccall]" "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  "SHELL:--pre-js ${ATOMSCOPE_PAGE_TEXTS}" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/page.js"
  --preload-file ${ATOMSCOPE_WEB_FONT}@/fonts/DejaVuSans.ttf)

# The page may reach only its own files and the banner's address.
string(REGEX MATCH "^https?://[^/?#]+" ATOMSCOPE_PROMO_ORIGIN "${ATOMSCOPE_PROMO_URL}")
set(ATOMSCOPE_WEB_FILES index.html style.css manifest.webmanifest icon-192.png icon-512.png icon-maskable-192.png
    icon-maskable-512.png)
foreach(f ${ATOMSCOPE_WEB_FILES})
  if(f STREQUAL "index.html")
    configure_file(web/${f} ${ATOMSCOPE_SITE}/${f} @ONLY)
  else()
    configure_file(web/${f} ${ATOMSCOPE_SITE}/${f} COPYONLY)
  endif()
endforeach()

# The service worker names its cache after the files it caches, so that a
# new build replaces the old one as a whole.
list(APPEND ATOMSCOPE_SITE_FILES ${ATOMSCOPE_WEB_FILES} atomscope.js atomscope.wasm atomscope.data)
list(JOIN ATOMSCOPE_SITE_FILES "|" ATOMSCOPE_SITE_FILES)
add_custom_command(TARGET atomscope POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${ATOMSCOPE_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js
          "-DFILES=${ATOMSCOPE_SITE_FILES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake
  COMMENT "Writing the service worker" VERBATIM)
