# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh
# builds first) makes quizmora_<version>_<arch>.deb of exactly what the
# install rules lay out, under /usr. The manual page, the copyright and the
# changelog are installed by every install, so the package holds nothing an
# install does not.

# The manual page and the changelog, compressed as Debian wants them: gzip -9,
# without the file's name and time, so that a rebuild gives the same bytes.
find_program(QZ_GZIP gzip REQUIRED)
set(QZ_DOC_DIR "${PROJECT_BINARY_DIR}/data/doc")
configure_file(data/quizmora.1.in "${QZ_DOC_DIR}/quizmora.1" @ONLY)
configure_file(data/changelog "${QZ_DOC_DIR}/changelog" COPYONLY)
add_custom_command(
  OUTPUT "${QZ_DOC_DIR}/quizmora.1.gz" "${QZ_DOC_DIR}/changelog.gz"
  COMMAND "${QZ_GZIP}" -9nkf "${QZ_DOC_DIR}/quizmora.1" "${QZ_DOC_DIR}/changelog"
  DEPENDS "${QZ_DOC_DIR}/quizmora.1" "${QZ_DOC_DIR}/changelog"
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(qz_docs ALL DEPENDS "${QZ_DOC_DIR}/quizmora.1.gz" "${QZ_DOC_DIR}/changelog.gz")

install(FILES "${QZ_DOC_DIR}/quizmora.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES data/copyright "${QZ_DOC_DIR}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quizmora")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quizmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quizmora Nyelvoktató Műhely")
set(CPACK_PACKAGE_CONTACT "Quizmora Nyelvoktató Műhely <packages@quizmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for Hungarian grammar and vocabulary")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop trainer for adult learners of Hungarian grammar and vocabulary.
Every item is a sentence with a gap and four candidate fillers, filed under
one of 22 grammar topics and three levels. The learner can:
 * practise items at random or in order inside a topic, a level or from a
   starting point, with the solution at hand;
 * take tests of 20 to 50 sentences, untimed or timed, with a score;
 * review the items failed in the tests;
 * edit the item bank.

The interface speaks English, Hungarian or Spanish. A teacher checks, exports
and imports item banks from the command line, through a spreadsheet.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quizmora.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations put the standard dialogs' buttons in the working
# language; without them the program runs with English buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# cpack's own staging install must not replace the manifest of the user's
# install (scripts/cpack_manifest.cmake).
foreach(step aside back)
  file(WRITE "${PROJECT_BINARY_DIR}/cpack/manifest_${step}.cmake"
       "set(QZ_MANIFEST \"${PROJECT_BINARY_DIR}/install_manifest.txt\")\n"
       "set(QZ_MANIFEST_STEP ${step})\n"
       "include(\"${PROJECT_SOURCE_DIR}/scripts/cpack_manifest.cmake\")\n")
endforeach()
set(CPACK_INSTALL_SCRIPTS "${PROJECT_BINARY_DIR}/cpack/manifest_aside.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_BINARY_DIR}/cpack/manifest_back.cmake")
include(CPack)
