# Install rules: `cmake --install <build> --prefix <dir>` puts under <dir>
#   lib/      the component ZOV_QOB_Orvane_10_0 and the stand-in libraries it and the host
#             need at run time (the kernel's and the object model's)
#   bin/      the host program zovhost, which loads the installed component by default
#   include/  the headers a client of the component compiles against: the interfaces
#             generated from the catalogue (with their identifier tables and forwarding
#             templates), and the kernel's and the object model's headers they include
# (lib stands for CMAKE_INSTALL_LIBDIR, bin for CMAKE_INSTALL_BINDIR.) The installed host
# finds the libraries through its run path, relative to itself.
include(GNUInstallDirs)

# The libraries keep no run path: a process that loads the component or the object model
# has loaded the kernel's library (and the object model's) before, as the host does.
set(ORVANE_INSTALLED_LIBRARIES ZOVKernelUtil_22_9 QOBBaseCode_10_0 ZOV_QOB_Orvane_10_0)
foreach(target IN LISTS ORVANE_INSTALLED_LIBRARIES)
    if(TARGET ${target})
        install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endif()
endforeach()

if(TARGET zovhost)
    file(RELATIVE_PATH ORVANE_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(zovhost PROPERTIES INSTALL_RPATH "$ORIGIN/${ORVANE_BIN_TO_LIB}")
    install(TARGETS zovhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/kernel/include/
                  ${PROJECT_SOURCE_DIR}/platform/qob/include/
                  ${CMAKE_BINARY_DIR}/generated/include/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")
