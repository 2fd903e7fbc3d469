# Installs the launcher entry, written for the prefix this install really
# uses: run by cmake --install (its --prefix wins over the configured one)
# and by cpack (/usr), with DESTDIR honoured. A menu starts Exec= with the
# session's PATH and looks Icon= up by name in the system's icon folders, so
# for a prefix whose bin is not a system one (~/.local before the next login,
# /opt/zorvane) both name the installed files by their absolute paths; a
# system prefix keeps the plain names of the source entry.
#
# In: GAME_DESKTOP_SOURCE (the source entry, with Exec=zorvane and
# Icon=zorvane), GAME_BINDIR and GAME_DATADIR (as configured, usually bin and
# share), CMAKE_INSTALL_PREFIX (set by the install), $ENV{DESTDIR}.

function(game_install_desktop_entry)
  set(prefix "${CMAKE_INSTALL_PREFIX}")
  if(NOT IS_ABSOLUTE "${prefix}")
    # cmake --install --prefix takes the folder as given: from where it runs.
    file(REAL_PATH "${prefix}" prefix BASE_DIRECTORY "$ENV{PWD}")
  endif()
  foreach(kind BINDIR DATADIR)
    if(IS_ABSOLUTE "${GAME_${kind}}")
      set(${kind} "${GAME_${kind}}")
    else()
      set(${kind} "${prefix}/${GAME_${kind}}")
    endif()
    cmake_path(SET ${kind} NORMALIZE "${${kind}}")
    string(REGEX REPLACE "(.)/+$" "\\1" ${kind} "${${kind}}")
  endforeach()
  if(BINDIR MATCHES "\n" OR DATADIR MATCHES "\n")
    message(FATAL_ERROR "a launcher entry cannot name a folder with a line break in it: ${BINDIR}")
  endif()

  if(BINDIR MATCHES "^(/usr|/usr/local)?/(bin|games)$")
    set(exec "zorvane")
    set(icon "zorvane")
  else()
    # One argument of Exec=, quoted when it holds a reserved character;
    # inside the quotes ", `, $ and \ take a backslash. A literal % is %%.
    set(exec "${BINDIR}/zorvane")
    if(exec MATCHES "[ \t\"'\\><~|&;$*?#()`]")
      foreach(c "\\" "\"" "`" "$")
        string(REPLACE "${c}" "\\${c}" exec "${exec}")
      endforeach()
      set(exec "\"${exec}\"")
    endif()
    string(REPLACE "%" "%%" exec "${exec}")
    # The icon this install puts there, by its path.
    set(icon "${DATADIR}/icons/hicolor/256x256/apps/zorvane.png")
    # Both are string values, where a backslash is written twice.
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\\" "\\\\" icon "${icon}")
  endif()

  file(READ "${GAME_DESKTOP_SOURCE}" entry)
  foreach(key Exec Icon)
    string(TOLOWER "${key}" var)
    string(FIND "${entry}" "\n${key}=zorvane\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${GAME_DESKTOP_SOURCE} has no line ${key}=zorvane to write the installed one over")
    endif()
    string(REPLACE "\n${key}=zorvane\n" "\n${key}=${${var}}\n" entry "${entry}")
  endforeach()

  set(target "$ENV{DESTDIR}${DATADIR}/applications/org.zorvane.halloween.desktop")
  message(STATUS "Installing: ${target}")
  file(WRITE "${target}" "${entry}")
  file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

game_install_desktop_entry()
