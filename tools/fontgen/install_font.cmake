# cmake -DFONT=... -DLICENSE=... -DOUT=assets_dir -P install_font.cmake
foreach(f FONT LICENSE)
  if(NOT EXISTS "${${f}}")
    message(FATAL_ERROR "fontgen: ${${f}} is missing: the game's font comes from Debian's "
                        "fonts-bwht package; install it with scripts/deps.sh "
                        "(apt-get install fonts-bwht) and build again.")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}/fonts")
file(COPY_FILE "${FONT}" "${OUT}/fonts/Marker Felt.ttf" ONLY_IF_DIFFERENT)
file(COPY_FILE "${LICENSE}" "${OUT}/fonts/Marker Felt.LICENSE.txt" ONLY_IF_DIFFERENT)
