# `cmake --build BUILD --target package_source` writes lumo-VERSION.tar.gz, a source archive that
# builds on its own: the tracked tree without build folders or version-control files.
set(CPACK_PACKAGE_NAME lumo)
set(CPACK_PACKAGE_VENDOR "Lumo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME lumo-${PROJECT_VERSION})
# Regular expressions, written once more escaped because CPack reads them from a generated file.
set(CPACK_SOURCE_IGNORE_FILES
  "/\\\\.git/" "/\\\\.git$" "/build/" "/\\\\.cache/" "~$" "\\\\.swp$"
  "/out[^/]*\\\\.json$" "^${CMAKE_BINARY_DIR}/")
include(CPack)
