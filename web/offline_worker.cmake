# Writes the page's service worker, SITE/sw.js, from web/offline_worker.js:
# the list of the files it keeps is what the build writes into the site
# folder (FILES, separated by "|": the page, the game, its app files and
# content.json) and every content package content.json names, each with its
# SHA-256; the version is a digest of that list and of the worker's own
# code. Any other file in the folder (one an older build left, a zorvane.data
# from before the packages) is neither kept nor part of the version. sw.js
# is rewritten only when it changes.
#
#   cmake -DSITE=DIR -DTEMPLATE=web/offline_worker.js -DFILES="index.html|..." -P web/offline_worker.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${TEMPLATE}" OR FILES STREQUAL "")
  message(FATAL_ERROR "usage: cmake -DSITE=DIR -DTEMPLATE=FILE -DFILES=\"a|b|...\" -P offline_worker.cmake")
endif()

get_filename_component(SITE "${SITE}" ABSOLUTE)
string(REPLACE "|" ";" files "${FILES}")
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "the files to keep name no index.html: no page to keep")
endif()
# The content packages, as the page finds them.
if("content.json" IN_LIST files)
  file(READ "${SITE}/content.json" content)
  string(JSON count LENGTH "${content}" packages)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name MEMBER "${content}" packages ${i})
      string(JSON file GET "${content}" packages "${name}" file)
      list(APPEND files "${file}")
    endforeach()
  endif()
endif()
list(REMOVE_DUPLICATES files)
list(SORT files)
foreach(f IN LISTS files)
  if(NOT EXISTS "${SITE}/${f}")
    message(FATAL_ERROR "${SITE} has no ${f}: the site is not complete")
  endif()
endforeach()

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
