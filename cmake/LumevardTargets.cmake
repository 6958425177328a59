# Warnings for our own code only; system headers stay quiet.
# GCC 12 reports false -Wrestrict hits inside std::string at -O2.
set(LUMEVARD_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Wno-restrict -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Werror)

# lumevard_library(NAME [FOLDERS dir...] [SOURCES file...] LINKS target...)
# A static library of every .cpp under the given folders (recursively, *_main.cpp aside) and
# the given files.
function(lumevard_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES;LINKS" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(FILTER found EXCLUDE REGEX "_main\\.cpp$")  # program entry points are not library code
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(lumevard_${name} STATIC ${sources})
  target_include_directories(lumevard_${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(lumevard_${name} PRIVATE ${LUMEVARD_WARNINGS})
  target_compile_definitions(lumevard_${name} PUBLIC
    LUMEVARD_VERSION="${PROJECT_VERSION}"
    LUMEVARD_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  target_link_libraries(lumevard_${name} PUBLIC ${ARG_LINKS})
endfunction()

# lumevard_executable(NAME SOURCES file... LINKS target...)
function(lumevard_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${LUMEVARD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()
