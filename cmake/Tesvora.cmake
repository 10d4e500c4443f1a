# Shared helpers for the suite's CMake files.

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order,
# so that pieces can arrive one by one without touching the parent file.
# A further argument (EXCLUDE_FROM_ALL) is passed on to add_subdirectory.
function(tesvora_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir} ${ARGN})
    return()
  endif()
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child} ${ARGN})
    endif()
  endforeach()
endfunction()

# tesvora_library(name [GUI] SOURCES ... LIBS ...)
# GUI marks a library with widgets; in the sanitizer build it is defined but,
# like everything outside the tests, only built when a test links it.
function(tesvora_library name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# tesvora_fuzzer(name source library)
# A libFuzzer target (clang only, with TESVORA_FUZZ) for a reader of outside
# bytes. The library is built with coverage feedback too, so the fuzzer is
# guided by the reader's own branches, not only by the target's.
function(tesvora_fuzzer name source library)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESVORA_FUZZ needs clang (libFuzzer)")
  endif()
  target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(${name} PRIVATE ${library})
endfunction()

# tesvora_test(name [GUI|WM] SOURCES ... LIBS ... [TIMEOUT s])
# GUI tests link the GUI test main (offscreen 1280x1024 screen, QApplication);
# WM tests are GUI tests on a screen of their own with a window manager; the
# others link the core test main (QCoreApplication).
function(tesvora_test name)
  cmake_parse_arguments(ARG "GUI;WM" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(ARG_WM)
    set(ARG_GUI ON)
  endif()
  # In the sanitizer build a widget test is defined (so that settings made on it
  # still apply) but neither built nor run.
  set(skip OFF)
  if(ARG_GUI AND TESVORA_SANITIZE)
    set(skip ON)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  else()
    add_executable(${name} ${ARG_SOURCES})
  endif()
  if(ARG_WM)
    target_link_libraries(${name} PRIVATE tesvora_testmain_wm)
  elseif(ARG_GUI)
    target_link_libraries(${name} PRIVATE tesvora_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE tesvora_testmain_core)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE TESVORA_DIST_DIR="${TESVORA_DIST}"
    TESVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TESVORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(skip)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# Makes a test wait for the built things it reads at run time (the program
# folder's programs, banks, pages and pictures); those not configured here are
# skipped.
function(tesvora_test_needs name)
  foreach(needed ${ARGN})
    if(TARGET ${needed})
      add_dependencies(${name} ${needed})
    endif()
  endforeach()
endfunction()
