# Writes the page's service worker, SITE/sw.js, from web/offline_worker.js:
# the list of the files it keeps is every file in the site folder as built
# (so files a later build adds are kept without editing the worker), each
# with its SHA-256, and the version is a digest of that list and of the
# worker's own code. sw.js is rewritten only when it changes.
#
#   cmake -DSITE=DIR -DTEMPLATE=web/offline_worker.js -P web/offline_worker.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "usage: cmake -DSITE=DIR -DTEMPLATE=FILE -P offline_worker.cmake")
endif()

get_filename_component(SITE "${SITE}" ABSOLUTE)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
# The worker itself, and hidden files (an editor's, a partly written file's).
list(FILTER files EXCLUDE REGEX "^sw\\.js$|(^|/)\\.|\\.tmp")
list(SORT files)
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "${SITE} holds no index.html: no page to keep")
endif()

file(SHA256 "${TEMPLATE}" code)
set(listing "${code}  worker\n")
set(entries "")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" sum)
  file(SIZE "${SITE}/${f}" size)
  string(APPEND listing "${sum}  ${f}\n")
  string(REPLACE "\\" "\\\\" name "${f}")
  string(REPLACE "\"" "\\\"" name "${name}")
  string(APPEND entries "  [\"${name}\", \"${sum}\", ${size}],\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)

file(READ "${TEMPLATE}" text)
string(REPLACE "@VERSION@" "${version}" text "${text}")
string(REPLACE "@FILES@" "${entries}" text "${text}")
set(old "")
if(EXISTS "${SITE}/sw.js")
  file(READ "${SITE}/sw.js" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${SITE}/sw.js" "${text}")
  list(LENGTH files count)
  message(STATUS "sw.js: version ${version}, ${count} files")
endif()
