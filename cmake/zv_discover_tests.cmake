# cmake -P zv_discover_tests.cmake, run after each test binary is linked: lists its GoogleTest
# cases and writes the CTest file that registers each as a test of its own.
#   EXECUTABLE    the test binary
#   CTEST_FILE    the file to write
#   WORKING_DIR   where the cases run
#   LAUNCHER      tools/headless-x.sh, or empty when Xorg is missing
#   KEPT_PLAYS    where the play suites keep their runs
#   TIMEOUT       seconds a case may take
#   PLAY_TIMEOUT  seconds a play suite's Play may take
#   PLAY_PROCESSORS  processors a play suite's Play keeps busy (default 4)
#   LONG_PLAYS    play suites whose Play takes longest, longest first, comma-separated (optional)
#
# Suites named XDisplay… change display-wide state (video mode, pointer grab, focus,
# auto-repeat): each of their cases runs under a headless server of its own, so they run side by
# side with everything else. Without Xorg they fall back to the current display, one at a time.
#
# A suite named XDisplay…Play whose case is named Play is a play suite: Play runs the game once
# and keeps what it wrote under KEPT_PLAYS/<suite>, and every other case of the suite reads it
# (CTest runs Play first, and again for each `ctest -R` that picks one of them). Its case PlayOn,
# when it has one, makes the plays that go on from Play's board states, after Play and before
# the checks.
#
# A display test runs the game with its rasterizer's threads, a Play one game or two: they count
# as 2 and PLAY_PROCESSORS of CTest's -j, so those started together at the run's beginning (the
# slowest first) do not crowd the machine many times over and crawl towards their time limits.
cmake_minimum_required(VERSION 3.18)
if(NOT DEFINED PLAY_PROCESSORS)
    set(PLAY_PROCESSORS 4)
endif()
foreach(v EXECUTABLE CTEST_FILE WORKING_DIR TIMEOUT PLAY_TIMEOUT)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "zv_discover_tests.cmake: ${v} is not set")
    endif()
endforeach()

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT 60
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# Names go into bracket arguments: no case name holds "]==]".
function(zv_quote out value)
    set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(cases "")
set(suite "")
foreach(line ${lines})
    if(line STREQUAL "" OR line MATCHES "^Running main\\(\\)")
        continue()
    endif()
    # Typed and value-parameterised cases carry a comment after the name.
    string(REGEX REPLACE " +#.*$" "" line "${line}")
    if(line MATCHES "^  ")
        string(STRIP "${line}" case)
        list(APPEND cases "${suite}.${case}")
    else()
        string(REGEX REPLACE "\\.$" "" suite "${line}")
    endif()
endforeach()
if(NOT DEFINED LONG_PLAYS)
    set(LONG_PLAYS "")
endif()
string(REPLACE "," ";" long_plays "${LONG_PLAYS}")
# The play suites: those with a case named Play; those of them with a case PlayOn too.
set(play_suites "")
set(play_on_suites "")
foreach(c ${cases})
    if(c MATCHES "^(XDisplay[A-Za-z0-9_]*Play)\\.Play$")
        list(APPEND play_suites "${CMAKE_MATCH_1}")
    elseif(c MATCHES "^(XDisplay[A-Za-z0-9_]*Play)\\.PlayOn$")
        list(APPEND play_on_suites "${CMAKE_MATCH_1}")
    endif()
endforeach()

set(script "")
foreach(filter ${cases})
    string(REGEX REPLACE "\\..*" "" suite "${filter}")
    string(REGEX REPLACE "^[^.]*\\." "" case "${filter}")
    string(REGEX REPLACE "(^|\\.|/)DISABLED_" "\\1" name "${filter}")
    set(command "${EXECUTABLE}" "--gtest_filter=${filter}" "--gtest_also_run_disabled_tests")
    set(props WORKING_DIRECTORY "${WORKING_DIR}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    set(timeout "${TIMEOUT}")
    set(required "")
    # A fresh build tree has no times of earlier runs: the display tests, the slowest, start
    # first, and the plays before them.
    set(processors 1)
    if(suite MATCHES "^XDisplay")
        list(APPEND props COST 50)
        set(processors 2)
        if(LAUNCHER)
            list(PREPEND command "${LAUNCHER}")
        else()
            list(APPEND props RESOURCE_LOCK x_display)
        endif()
    endif()
    if(suite IN_LIST play_suites)
        list(APPEND props ENVIRONMENT "ZV_KEPT_PLAYS=${KEPT_PLAYS}")
        if(case STREQUAL "Play")
            # A whole stage played, once or twice, takes longer than a check.
            # The longest start first; CTest takes the last COST given.
            list(FIND long_plays "${suite}" rank)
            if(rank LESS 0)
                set(cost 500)
            else()
                math(EXPR cost "1000 - 10 * ${rank}")
            endif()
            list(APPEND props FIXTURES_SETUP "${suite}" COST ${cost})
            set(timeout "${PLAY_TIMEOUT}")
            set(processors "${PLAY_PROCESSORS}")
        elseif(case STREQUAL "PlayOn" AND suite IN_LIST play_on_suites)
            # The plays that go on from Play's board states, after it.
            list(APPEND props FIXTURES_REQUIRED "${suite}" FIXTURES_SETUP "${suite}.on" COST 400)
            set(timeout "${PLAY_TIMEOUT}")
            set(processors "${PLAY_PROCESSORS}")
        else()
            # Its checks read what Play (and PlayOn) kept.
            set(required "${suite}")
            if(suite IN_LIST play_on_suites)
                string(APPEND required ";${suite}.on")
            endif()
            set(processors 1)
        endif()
    endif()
    list(APPEND props TIMEOUT "${timeout}" PROCESSORS "${processors}")
    if(filter MATCHES "(^|\\.|/)DISABLED_")
        list(APPEND props DISABLED TRUE)
    endif()
    zv_quote(qname "${name}")
    set(args "")
    foreach(a ${command})
        zv_quote(q "${a}")
        string(APPEND args " ${q}")
    endforeach()
    string(APPEND script "add_test(${qname}${args})\n")
    set(pargs "")
    foreach(p ${props})
        zv_quote(q "${p}")
        string(APPEND pargs " ${q}")
    endforeach()
    string(APPEND script "set_tests_properties(${qname} PROPERTIES${pargs})\n")
    if(required)
        zv_quote(q "${required}")
        string(APPEND script "set_tests_properties(${qname} PROPERTIES FIXTURES_REQUIRED ${q})\n")
    endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
