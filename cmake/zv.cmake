# Libraries of subsystems not built yet: a subsystem may name them as links now, and they are
# left out until they exist. Any other name that is no target is a mistake and stops the
# configuration.
set(ZV_PLANNED_TARGETS movie scene ulfrex game testmenu)

set(ZV_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
# Libraries the sanitizer build (otherwise unoptimised) compiles with -O1, still checked: their
# small per-vertex helpers only inline when optimised, and a sanitized play of a skinned boss
# spent most of its main thread calling them.
set(ZV_SANITIZE_OPTIMIZED qxlib)
# Debug information as line tables only (-g1): a report still names the file and line of each
# frame, and the build compiles and links in about two thirds of the time. CI sets it
# (ZV_DEBUG_LINES=ON in the environment of a first configuration, or -DZV_DEBUG_LINES=ON).
set(zv_lines_default OFF)
if(DEFINED ENV{ZV_DEBUG_LINES})
    set(zv_lines_default $ENV{ZV_DEBUG_LINES})
endif()
option(ZV_DEBUG_LINES "Debug information: line tables only" ${zv_lines_default})
if(ZV_DEBUG_LINES)
    add_compile_options(-g1)
endif()
# Display tests run each under a headless server of their own when Xorg is there.
find_program(ZV_XORG Xorg)
if(ZV_XORG)
    get_filename_component(ZV_DISPLAY_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/../tools/headless-x.sh ABSOLUTE)
else()
    set(ZV_DISPLAY_LAUNCHER "")
endif()

# zv_existing_targets(OUT <target>...): the targets among the names that exist yet (imported
# ones like X11::X11 always count), so a subsystem can name those it will build on later.
function(zv_existing_targets out)
    set(found)
    foreach(l ${ARGN})
        if(TARGET ${l} OR l MATCHES "::")
            list(APPEND found ${l})
        elseif(NOT l IN_LIST ZV_PLANNED_TARGETS)
            message(FATAL_ERROR "link to '${l}', which is neither a target nor a planned subsystem (ZV_PLANNED_TARGETS)")
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# zv_add_library(NAME DIRS <dir>... [RECURSE] [LINKS <target>...] [PRIVATE_LINKS <target>...])
# One static library from every .cpp/.c in the listed directories (relative to the current
# source directory). Sources are globbed so adding a file needs no CMake edit.
function(zv_add_library name)
    cmake_parse_arguments(A "RECURSE" "" "DIRS;LINKS;PRIVATE_LINKS;EXCLUDE" ${ARGN})
    set(srcs)
    foreach(d ${A_DIRS})
        if(A_RECURSE)
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c)
        else()
            file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c)
        endif()
        list(APPEND srcs ${found})
    endforeach()
    foreach(x ${A_EXCLUDE})
        list(FILTER srcs EXCLUDE REGEX "${x}")
    endforeach()
    zv_existing_targets(links ${A_LINKS})
    if(NOT srcs)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${links})
        return()
    endif()
    add_library(${name} STATIC ${srcs})
    if(ZV_SANITIZE AND name IN_LIST ZV_SANITIZE_OPTIMIZED)
        target_compile_options(${name} PRIVATE -O1)
    endif()
    target_link_libraries(${name} PUBLIC ${links})
    if(A_PRIVATE_LINKS)
        target_link_libraries(${name} PRIVATE ${A_PRIVATE_LINKS})
    endif()
endfunction()

# zv_add_test(NAME DIRS <dir>... LINKS <target>...)
# One GoogleTest binary per subsystem, each case registered with CTest.
function(zv_add_test name)
    cmake_parse_arguments(A "" "" "DIRS;LINKS" ${ARGN})
    set(srcs)
    foreach(d ${A_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
        list(APPEND srcs ${found})
    endforeach()
    if(NOT srcs)
        return()
    endif()
    zv_existing_targets(links ${A_LINKS})
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${links} testsupport GTest::gtest_main GTest::gmock)
    # Each case is a test of its own; cmake/zv_discover_tests.cmake says how display suites
    # and play suites run. CTest lists the cases again when the binary or that script is newer
    # than its last list.
    set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake")
    # A play suite's Play runs two games side by side, the sanitizer build's one. A sanitized
    # frame costs two to three of the normal build's, so that build's cases may take twice as long.
    if(ZV_SANITIZE)
        set(play_processors 2)
        set(case_timeout 600)
    else()
        set(play_processors 4)
        set(case_timeout 300)
    endif()
    # The play suites whose plays take longest from start to end (a play that waits for another
    # one's board state counts with it), longest first: CTest starts them before the rest, so a
    # test run is not left waiting on one of them at its end. The sanitizer build plays the
    # last boss's first phase, the others' short parts, and neither the ranking nor the attract
    # cycle.
    if(ZV_SANITIZE)
        set(long_plays XDisplayStage6BossPlay)
    else()
        set(long_plays XDisplayRankingPlay XDisplayAttractPlay XDisplayStage5Play XDisplayStage1Play)
    endif()
    string(REPLACE ";" "," long_plays "${long_plays}")
    set(script "${ZV_CMAKE_DIR}/zv_discover_tests.cmake")
    file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake" CONTENT
"set(exe [==[$<TARGET_FILE:${name}>]==])
if(EXISTS \"\${exe}\")
  if(NOT EXISTS [==[${ctest_file}]==] OR NOT [==[${ctest_file}]==] IS_NEWER_THAN \"\${exe}\" OR
     NOT [==[${ctest_file}]==] IS_NEWER_THAN [==[${script}]==] OR
     NOT [==[${ctest_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    execute_process(COMMAND [==[${CMAKE_COMMAND}]==] -D \"EXECUTABLE=\${exe}\" -D [==[CTEST_FILE=${ctest_file}]==]
      -D [==[WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}]==] -D [==[LAUNCHER=${ZV_DISPLAY_LAUNCHER}]==]
      -D [==[KEPT_PLAYS=${CMAKE_BINARY_DIR}/kept-plays]==] -D TIMEOUT=${case_timeout} -D PLAY_TIMEOUT=900
      -D PLAY_PROCESSORS=${play_processors} -D LONG_PLAYS=${long_plays} -P [==[${script}]==]
      RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
      add_test(${name}_NOT_LISTED ${name}_NOT_LISTED)
    endif()
  endif()
  include([==[${ctest_file}]==] OPTIONAL)
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
endfunction()
