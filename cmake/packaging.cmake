# Install layout and packages. The program itself installs the same way on
# every platform; Linux additionally gets the freedesktop.org integration
# (desktop entry, AppStream metadata, scalable icon) and a Debian package.
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the metadata and the icon, so
# that software centres and menus can tie the three together.
set(MIRVOLA_APP_ID io.github.mirvola.Mirvola)
set(mirvola_data_dir ${PROJECT_SOURCE_DIR}/data)

# On Windows the program, its libraries and icon.ico share one folder, the
# one its Start-menu entry starts it in.
if(WIN32)
  set(mirvola_program_dir .)
else()
  set(mirvola_program_dir ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS mirvola
  RUNTIME DESTINATION ${mirvola_program_dir}
  BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
  install(FILES ${mirvola_data_dir}/${MIRVOLA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${mirvola_data_dir}/${MIRVOLA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${mirvola_data_dir}/${MIRVOLA_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # Debian keeps the licence as doc/<package>/copyright.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mirvola RENAME copyright)
elseif(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/windows_bundle.cmake)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # macOS has no system Qt: copy the Qt libraries and plugins into the bundle
  # (macdeployqt behind Qt's own helper).
  if(COMMAND qt_generate_deploy_app_script)
    qt_generate_deploy_app_script(TARGET mirvola
      FILENAME_VARIABLE mirvola_deploy_script NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${mirvola_deploy_script})
  endif()
endif()

set(CPACK_PACKAGE_NAME mirvola)
set(CPACK_PACKAGE_VENDOR "Mirvola developers")
set(CPACK_PACKAGE_CONTACT "Mirvola developers <mirvola@users.noreply.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator, currency and unit converter and translator")
set(CPACK_PACKAGE_DESCRIPTION
  "Mirvola gathers ten everyday tools in the tabs of one window: a calculator with
exact whole numbers of any size and a running history, a currency converter
with live exchange rates, converters for data size, weight, length, volume,
time, temperature and speed, and a text translator. Its interface speaks
English, Russian, Chinese, German, French and Ukrainian.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirvola)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/")

if(WIN32)
  # A portable zip and an installer: Mirvola-<version>-win64.zip / .exe.
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_FILE_NAME Mirvola-${PROJECT_VERSION}-win64)
  set(CPACK_PACKAGE_EXECUTABLES mirvola Mirvola)
  set(CPACK_NSIS_PACKAGE_NAME Mirvola)
  set(CPACK_NSIS_DISPLAY_NAME Mirvola)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_MUI_ICON ${mirvola_data_dir}/mirvola.ico)
  set(CPACK_NSIS_MUI_UNIICON ${mirvola_data_dir}/mirvola.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME mirvola.exe)
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # The Start-menu entry starts Mirvola in its own folder, where icon.ico is.
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
elseif(APPLE)
  set(CPACK_GENERATOR DragNDrop)
else()
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The interface asks for these families by name; Chinese needs a CJK font;
# Qt's own texts (context menus) follow the interface language with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core | fonts-liberation2, fonts-noto-cjk, qt6-translations-l10n")
find_program(MIRVOLA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MIRVOLA_DPKG_SHLIBDEPS)
  # Exact runtime dependencies, versions included, from the linked libraries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6network6, libqt6gui6, libqt6core6, libgmp10, libgmpxx4ldbl")
endif()

include(CPack)

if(MIRVOLA_BUILD_TESTS AND UNIX AND NOT APPLE)
  set(mirvola_packaging_tests ${PROJECT_SOURCE_DIR}/tests/packaging)
  add_test(NAME packaging_install_tree
    COMMAND bash ${mirvola_packaging_tests}/check_install_tree.sh
      ${PROJECT_BINARY_DIR} $<TARGET_FILE:mirvola> ${MIRVOLA_APP_ID})
  add_test(NAME packaging_deb
    COMMAND bash ${mirvola_packaging_tests}/check_deb.sh
      ${PROJECT_BINARY_DIR} $<TARGET_FILE:mirvola> ${MIRVOLA_APP_ID})
  set_tests_properties(packaging_install_tree packaging_deb PROPERTIES
    SKIP_RETURN_CODE 77 LABELS packaging)
  set_tests_properties(packaging_install_tree PROPERTIES TIMEOUT 120)
  set_tests_properties(packaging_deb PROPERTIES TIMEOUT 900)
endif()
