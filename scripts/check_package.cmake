# Run by the test suite after tst_install (cmake -DBUILD=<build> -DWORK=<folder>
# -DMANIFEST=<manifest of tst_install's install> -DPREFIX=<its prefix>
# -P check_package.cmake): makes the Debian package with the build's CPack
# configuration and checks that it holds exactly the files a plain install
# lays out, under /usr, with the control fields, the copyright file, the
# changelog and the stripped program Debian wants, and a manual page that
# names every option.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

find_program(DPKG_DEB dpkg-deb)
find_program(DPKG dpkg)
find_program(SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG OR NOT SHLIBDEPS)
  message("SKIPPED: dpkg-deb or dpkg-shlibdeps is missing (scripts/setup.sh installs dpkg-dev)")
  return()
endif()

# The package, as `cpack -G DEB` in the build folder makes it, but into WORK.
include("${BUILD}/CPackConfig.cmake")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" --config "${BUILD}/CPackConfig.cmake" -G DEB -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed:\n${out}")
endif()
execute_process(COMMAND "${DPKG}" --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(version "${CPACK_PACKAGE_VERSION}")
set(deb "${WORK}/quizmora_${version}_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${WORK}/*.deb")
  message(FATAL_ERROR "no package ${deb}; cpack made: ${made}")
endif()

# Its files against the manifest of a plain install, both relative to the prefix.
execute_process(COMMAND "${DPKG_DEB}" --contents "${deb}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents ${deb} failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(packed "")
foreach(line ${lines})
  if(line MATCHES "^([-dl])[^ ]+ ([^ ]+) .* \\./(.*)$")
    if(NOT CMAKE_MATCH_2 STREQUAL "root/root")
      message(FATAL_ERROR "not owned by root in the package: ${line}")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL "d")
      string(REGEX REPLACE " -> .*" "" path "${CMAKE_MATCH_3}")
      if(NOT path MATCHES "^usr/")
        message(FATAL_ERROR "outside /usr in the package: ${path}")
      endif()
      string(SUBSTRING "${path}" 4 -1 path)
      list(APPEND packed "${path}")
    endif()
  endif()
endforeach()
file(STRINGS "${MANIFEST}" installed_abs)
set(installed "")
foreach(f ${installed_abs})
  file(RELATIVE_PATH rel "${PREFIX}" "${f}")
  list(APPEND installed "${rel}")
endforeach()
list(SORT packed)
list(SORT installed)
if(NOT packed STREQUAL installed)
  set(missing ${installed})
  list(REMOVE_ITEM missing ${packed})
  set(extra ${packed})
  list(REMOVE_ITEM extra ${installed})
  message(FATAL_ERROR "the package does not hold what an install lays out:\n"
                      "installed but not packed: ${missing}\npacked but not installed: ${extra}")
endif()

# The control fields: dependencies found by dpkg-shlibdeps from the program
# itself, Qt's translations recommended, a maintainer with an address, the
# section, a long description.
execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Package Version Architecture Section Maintainer Depends Recommends Description
                OUTPUT_VARIABLE control)
foreach(want "Package: quizmora\n" "Version: ${version}\n" "Architecture: ${arch}\n" "Section: education\n"
        "Maintainer: [^\n]+ <[^@\n]+@[^>\n]+>\n" "Depends: [^\n]*libqt6widgets6" "Depends: [^\n]*libsqlite3-0" "Recommends: qt6-translations-l10n\n"
        "Description: [^\n]+\n [^\n]+")
  if(NOT control MATCHES "${want}")
    message(FATAL_ERROR "the control fields lack '${want}':\n${control}")
  endif()
endforeach()

# The copyright file states the licence the metadata states, in the
# machine-readable format; the changelog's latest entry is this version.
set(root "${WORK}/root")
execute_process(COMMAND "${DPKG_DEB}" --extract "${deb}" "${root}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --extract ${deb} failed")
endif()
file(GLOB metainfo "${root}/usr/share/metainfo/*.metainfo.xml")
file(READ "${metainfo}" meta)
if(NOT meta MATCHES "<project_license>([^<]+)</project_license>")
  message(FATAL_ERROR "${metainfo} states no project_license")
endif()
set(licence "${CMAKE_MATCH_1}")
set(copyright "${root}/usr/share/doc/quizmora/copyright")
file(STRINGS "${copyright}" licence_lines REGEX "^License:")
file(STRINGS "${copyright}" format_line LIMIT_COUNT 1)
if(NOT format_line MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/?$")
  message(FATAL_ERROR "${copyright} is not in the machine-readable format: ${format_line}")
endif()
if(NOT licence_lines)
  message(FATAL_ERROR "${copyright} names no licence")
endif()
foreach(line ${licence_lines})
  if(NOT line STREQUAL "License: ${licence}")
    message(FATAL_ERROR "${copyright} says '${line}', the metadata says '${licence}'")
  endif()
endforeach()
execute_process(COMMAND gzip -dc "${root}/usr/share/doc/quizmora/changelog.gz" OUTPUT_VARIABLE changelog RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT changelog MATCHES "^quizmora \\(([^)]+)\\)")
  message(FATAL_ERROR "the changelog cannot be read or does not start with an entry of quizmora")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL version)
  message(FATAL_ERROR "the changelog's latest entry is ${CMAKE_MATCH_1}, the package is ${version}: "
                      "add an entry to data/changelog")
endif()

# The program is stripped: no symbol table, no debugging sections.
execute_process(COMMAND "${CPACK_READELF_EXECUTABLE}" -S -W "${root}/usr/bin/quizmora" OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR sections MATCHES "\\.symtab|\\.debug_")
  message(FATAL_ERROR "the packaged program is not stripped:\n${sections}")
endif()
# The manual page names every option the program's --help lists.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND "${root}/usr/bin/quizmora" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
execute_process(COMMAND gzip -dc "${root}/usr/share/man/man1/quizmora.1.gz" OUTPUT_VARIABLE manual)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
if(NOT rc EQUAL 0 OR NOT options)
  message(FATAL_ERROR "the packaged quizmora --help: status ${rc}, '${help}'")
endif()
foreach(option ${options})
  string(REPLACE "-" "\\-" roff "${option}")
  string(FIND "${manual}" "${roff}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page (data/quizmora.1.in) does not describe ${option}")
  endif()
endforeach()

list(LENGTH packed n)
message(STATUS "${deb}: ${n} files, as installed")
