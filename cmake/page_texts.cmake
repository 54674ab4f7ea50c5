# Writes the web page's own texts (assets/lang/<code>/page.txt) into a script
# that runs before page.js: Module.pageTexts = {"en": "<the file>", ...}; the
# page reads the lines itself, as the app's catalogue is not loaded yet.
# -DLANG_DIR=... -DOUT=...
file(GLOB files "${LANG_DIR}/*/page.txt")
set(body "Module.pageTexts = {\n")
foreach(f ${files})
  get_filename_component(dir "${f}" DIRECTORY)
  get_filename_component(code "${dir}" NAME)
  file(READ "${f}" text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(APPEND body "  \"${code}\": \"${text}\",\n")
endforeach()
string(APPEND body "};\n")
file(WRITE "${OUT}" "${body}")
