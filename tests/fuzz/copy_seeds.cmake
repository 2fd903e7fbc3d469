# Fills the fuzzers' seed folders from the generated content and the
# scripts, afresh each build:
#   cmake -DASSETS=DIR -DSCRIPTS="DIR;DIR" -DOUT=DIR -DEMBED=PROGRAM -P copy_seeds.cmake
# Only the smaller images are taken: the fuzzer's inputs grow no bigger than
# its largest seed, and a smaller input is tried faster.
set(max_image_bytes 32768)

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/particles ${OUT}/script ${OUT}/image)

file(GLOB plists ${ASSETS}/*.plist)
if(NOT plists)
  message(WARNING "no particle files in '${ASSETS}': the particle fuzzer starts from its kept inputs only")
endif()
file(COPY ${plists} DESTINATION ${OUT}/particles)
if(plists)
  execute_process(COMMAND ${EMBED} ${OUT}/particles ${plists} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "embed_seeds failed (${rc})")
  endif()
endif()

file(GLOB pngs ${ASSETS}/*.png)
foreach(png ${pngs})
  file(SIZE ${png} bytes)
  if(bytes LESS_EQUAL max_image_bytes)
    file(COPY ${png} DESTINATION ${OUT}/image)
  endif()
endforeach()

foreach(dir ${SCRIPTS})
  file(GLOB scripts ${dir}/*.script)
  file(COPY ${scripts} DESTINATION ${OUT}/script)
endforeach()
