# Run by cpack around its staging install (CPACK_INSTALL_SCRIPTS with
# QZ_MANIFEST_STEP "aside", CPACK_PRE_BUILD_SCRIPTS with "back"): that install
# writes the build's install_manifest.txt, which belongs to the user's own
# `cmake --install` and drives the uninstall target. It is set aside before
# cpack installs and put back after, so making a package never changes it.
set(kept "${QZ_MANIFEST}.kept-by-cpack")
if(QZ_MANIFEST_STEP STREQUAL "aside")
  # A kept copy left by a packaging run that stopped half-way is the user's:
  # the manifest beside it is that run's.
  if(EXISTS "${QZ_MANIFEST}" AND NOT EXISTS "${kept}")
    file(RENAME "${QZ_MANIFEST}" "${kept}")
  endif()
elseif(QZ_MANIFEST_STEP STREQUAL "back")
  if(EXISTS "${kept}")
    file(RENAME "${kept}" "${QZ_MANIFEST}")
  else()
    file(REMOVE "${QZ_MANIFEST}")
  endif()
else()
  message(FATAL_ERROR "cpack_manifest.cmake: QZ_MANIFEST_STEP must be aside or back")
endif()
