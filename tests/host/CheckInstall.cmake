# The install tree (cmake -P, with BUILD, PREFIX, BINDIR, LIBDIR and CXX set): installs the
# build into PREFIX and checks that the installed host loads the installed component by
# itself and computes with it, and that a client compiles against the installed interface
# headers.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file ${BINDIR}/zovhost ${LIBDIR}/libZOV_QOB_Orvane_10_0.so
             ${LIBDIR}/libZOVKernelUtil_22_9.so
             ${LIBDIR}/libQOBBaseCode_10_0.so
             include/ZOV/QOB/IQOBBeamShapeStandardInterface.h include/ZOV/QOB/OrvaneInterfaceTable.h
             include/ZOV/ZOVIService.h include/ZOV/Util/Units/ZOVIUnitsInterface.h)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

execute_process(COMMAND ${PREFIX}/${BINDIR}/zovhost --info
                OUTPUT_VARIABLE info RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT info MATCHES "component +${PREFIX}/${LIBDIR}/libZOV_QOB_Orvane_10_0.so")
    message(FATAL_ERROR "the installed host does not load the installed component:\n${info}")
endif()
execute_process(COMMAND ${PREFIX}/${BINDIR}/zovhost --json BAR 3 7
                OUTPUT_VARIABLE json RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT json MATCHES "\"area\": 21[,.]")
    message(FATAL_ERROR "the installed host computes no 3 x 7 bar:\n${json}")
endif()

set(client ${PREFIX}/client.cpp)
file(WRITE ${client} "#include \"ZOV/QOB/IQOBBeamShapeStandardInterface.h\"\n"
                     "#include \"ZOV/QOB/IQOBBeamShapeStandardManagerInterface.h\"\n"
                     "#include \"ZOV/QOB/OrvaneInterfaceTable.h\"\n"
                     "int main() { return 0; }\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${PREFIX}/include ${client}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "a client does not compile against the installed headers:\n${errors}")
endif()
