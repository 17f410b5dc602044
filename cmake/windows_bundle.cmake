# What mirvola.exe needs beside it on a Windows machine without Qt or MinGW:
# the Qt libraries and the plugins it loads, MinGW's runtime, Qt's own
# translations, and icon.ico. Qt's deploy helper needs windeployqt, which a
# cross build does not have, so the files are named here.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${mirvola_data_dir}/mirvola.ico DESTINATION . RENAME icon.ico)
# Plugins and translations are looked up beside the program.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/qt.conf DESTINATION .)

foreach(module Core Gui Widgets Network)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()

# Plugin target, folder: the window, TLS through Schannel, and the .ico image
# format for icon.ico.
set(mirvola_qt_plugins
  QWindowsIntegrationPlugin platforms
  QSchannelBackendPlugin tls
  QICOPlugin imageformats)
while(mirvola_qt_plugins)
  list(POP_FRONT mirvola_qt_plugins plugin folder)
  if(TARGET Qt6::${plugin})
    install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION plugins/${folder})
  else()
    message(FATAL_ERROR "Qt has no ${plugin}; the Windows package needs it")
  endif()
endwhile()

foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
    message(FATAL_ERROR "MinGW's ${runtime} not found")
  endif()
  install(FILES ${runtime_path} DESTINATION .)
endforeach()

# Qt's texts (context menus) in the interface languages, from the host's
# qt6-translations-l10n: .qm files are the same on every platform.
foreach(language de fr ru uk zh_CN)
  install(FILES /usr/share/qt6/translations/qtbase_${language}.qm DESTINATION translations)
endforeach()
