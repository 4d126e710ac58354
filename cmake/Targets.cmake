# A folder with a CMakeLists.txt is one target. Its sources are the files in it and in those of its
# sub-folders that are not targets themselves.
#
#   pg_library(NAME DEPENDS ...)    pg_qt_library(NAME DEPENDS ...)
#   pg_program(NAME DEPENDS ...)    pg_qt_program(NAME DEPENDS ...)     -> build/bin/NAME
#   pg_test(NAME DEPENDS ...)       pg_qt_test(NAME DEPENDS ...)        -> build/bin/NAME, run by ctest
#   pg_script_test(NAME SCRIPT)                                         -> the Python SCRIPT, run by ctest
#
# The Qt forms run moc. SOURCES replaces the search, for a folder that makes several programs.

function(pg_add_folders_below root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt")
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory("${folder}")
    endforeach()
endfunction()

function(_pg_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.cpp *.h)
    file(GLOB_RECURSE lists RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_pg_fill_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    if(NOT ARG_SOURCES)
        _pg_folder_sources(ARG_SOURCES)
    endif()
    target_sources(${name} PRIVATE ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

function(pg_library name)
    add_library(${name} STATIC)
    _pg_fill_target(${name} ${ARGN})
endfunction()

function(pg_program name)
    add_executable(${name})
    _pg_fill_target(${name} ${ARGN})
endfunction()

function(_pg_test name main)
    pg_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ${main} GTest::gmock)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

function(pg_test name)
    _pg_test(${name} GTest::gtest_main ${ARGN})
endfunction()

function(pg_script_test name script)
    add_test(NAME ${name} COMMAND "${PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/${script}")
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

function(_pg_use_qt name)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Core)
endfunction()

function(pg_qt_library name)
    pg_library(${name} ${ARGN})
    _pg_use_qt(${name})
endfunction()

function(pg_qt_program name)
    pg_program(${name} ${ARGN})
    _pg_use_qt(${name})
endfunction()

function(pg_qt_test name)
    _pg_test(${name} test_qt_main ${ARGN})
    _pg_use_qt(${name})
endfunction()
