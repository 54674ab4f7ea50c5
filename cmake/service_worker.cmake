# Writes SITE/service-worker.js from TEMPLATE: @FILES@ becomes the list of
# the site's FILES (separated by |), @VERSION@ a digest of their contents.
string(REPLACE "|" ";" FILES "${FILES}")
set(digests "")
set(list "")
foreach(f ${FILES})
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND digests ${digest})
  string(APPEND list "  \"${f}\",\n")
endforeach()
string(SHA256 VERSION "${digests}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
