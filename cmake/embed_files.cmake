# Writes a C++ source that holds every file of DIR matching PATTERN as a
# string, keyed by its path below DIR without its last ending
# ("benzene.mol" -> "benzene", "en/ui.txt" -> "en/ui"), returned by
# FUNCTION, declared in HEADER.
file(GLOB files ${DIR}/${PATTERN})
list(SORT files)
set(body "// Generated at build time; do not edit.\n#include \"${HEADER}\"\n\nnamespace atomscope {\n\nconst std::map<std::string, std::string_view>& ${FUNCTION}() {\n    static const std::map<std::string, std::string_view> files = {\n")
foreach(f ${files})
  file(RELATIVE_PATH key ${DIR} ${f})
  string(REGEX REPLACE "\\.[^./]*$" "" key "${key}")
  file(READ ${f} text)
  set(body "${body}        {\"${key}\", R\"atomscope_embed(${text})atomscope_embed\"},\n")
endforeach()
set(body "${body}    };\n    return files;\n}\n\n}  // namespace atomscope\n")
file(WRITE ${OUT}.tmp "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
