# What `cmake --install` puts where: the library with its headers, narrex-say, the data, and the files by which
# pkg-config and CMake find them.

include(CMakePackageConfigHelpers)

set(NARREX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/narrex)

install(TARGETS narrex32 EXPORT narrex_targets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
                                                        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY include/narrex DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${NARREX_DIST}/narrex32.nxd ${NARREX_DIST}/maindict.txt ${NARREX_DIST}/rootdict.txt
        DESTINATION ${NARREX_INSTALL_DATADIR})
if(TARGET narrex-say)
  install(TARGETS narrex-say RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The data directory is where a host has to be while narrexStart reads it; both files tell it.
# Its paths are relative to its own place, so that the prefix given to `cmake --install` holds.
file(RELATIVE_PATH NARREX_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(cmake/package/narrex.pc.in narrex.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/narrex.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(EXPORT narrex_targets NAMESPACE narrex:: DESTINATION ${NARREX_INSTALL_CMAKEDIR})
configure_package_config_file(cmake/package/narrexConfig.cmake.in narrexConfig.cmake
                              INSTALL_DESTINATION ${NARREX_INSTALL_CMAKEDIR} PATH_VARS NARREX_INSTALL_DATADIR)
write_basic_package_version_file(narrexConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/narrexConfig.cmake ${PROJECT_BINARY_DIR}/narrexConfigVersion.cmake
        DESTINATION ${NARREX_INSTALL_CMAKEDIR})
