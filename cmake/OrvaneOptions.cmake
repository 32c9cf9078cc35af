# Project-wide compiler settings: warnings, sanitizers, symbol visibility helpers.

set(ORVANE_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wformat=2
    -Wimplicit-fallthrough)
if(ORVANE_WERROR)
    list(APPEND ORVANE_WARNING_FLAGS -Werror)
endif()

if(ORVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# orvane_warnings(<target>): the project's warning set for a target of our own.
function(orvane_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:${ORVANE_WARNING_FLAGS}>
        $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)
endfunction()

# orvane_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable, registered with CTest.
function(orvane_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    orvane_warnings(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# orvane_component(<target>): settings of a loadable component. Everything is hidden but
# the entry points named by the version script (ZOV_Comp_Init, ZOV_Comp_Info,
# ZOV_Get_ServiceVersionTable); no STB_GNU_UNIQUE symbols, so that dlclose really unloads
# the library and its static destructors run at unload.
set(ORVANE_COMPONENT_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/component.map)
function(orvane_component target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        PREFIX "lib"
        LINK_DEPENDS ${ORVANE_COMPONENT_VERSION_SCRIPT})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-gnu-unique)
    endif()
    target_link_options(${target} PRIVATE
        -Wl,--version-script=${ORVANE_COMPONENT_VERSION_SCRIPT} -Wl,--no-undefined)
endfunction()
