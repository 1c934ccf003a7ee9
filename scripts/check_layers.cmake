# Run by the build (cmake -DSRC=<src> -DSTAMP=<file> -P check_layers.cmake):
# fails when a file breaks the layering that include folders alone cannot
# hold: a window file naming another window's header (windows in one folder
# see each other's files), an include that climbs out with "..", or SQLite
# named outside the item-bank engine and the progress store (each its own
# connections; the engine's wrapper stays the engine's), or the quiz layer or
# the progress store naming anything of the widgets (the window runtime, the
# bridge, the windows, Qt Widgets).
set(windows hatter lang sobre form3 quizsp spgyak sptest hibatst form1 haladas)
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
set(faults "")
foreach(f ${files})
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  get_filename_component(stem "${f}" NAME_WE)
  get_filename_component(folder "${rel}" DIRECTORY)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "\\.\\./")
      list(APPEND faults "${rel}: ${line} (includes name their folder, never ..)")
    endif()
    if(NOT folder STREQUAL "itembank" AND NOT (folder STREQUAL "history" AND line MATCHES "<sqlite3\\.h>")
       AND line MATCHES "(sqlite3\\.h|itembank/sqlite\\.h|itembank/sets\\.h|\"sqlite\\.h\"|\"sets\\.h\")")
      list(APPEND faults "${rel}: ${line} (the engine's internals are its own)")
    endif()
    if(folder MATCHES "^(quiz|history)$" AND line MATCHES "(toolkit/|databind/|app/|practice/|exam/|review/|editor/|progress/|QtWidgets|<QWidget|<QApplication|<QAbstract(Button|ItemView))")
      list(APPEND faults "${rel}: ${line} (the quiz layer and the progress store see no widgets)")
    endif()
    if(folder MATCHES "^(app|practice|exam|review|editor|progress)$" AND NOT rel STREQUAL "app/tasks.cpp" AND NOT rel STREQUAL "app/main.cpp")
      foreach(w ${windows})
        if(NOT w STREQUAL stem AND line MATCHES "[\"/]${w}\\.h\"")
          list(APPEND faults "${rel}: ${line} (a window opens another only through app/tasks.h)")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
file(TOUCH "${STAMP}")
