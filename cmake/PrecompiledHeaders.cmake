# Most sources include the same standard library and Boost headers, the tests GoogleTest too:
# parsing them took about half of the compile time. Each set is compiled once into a
# precompiled header, by a target of its own, and reused by every target of its kind. A
# reusing target must be compiled with the flags of the one that made the header (the
# compiler refuses another optimisation level or sanitizer), so there is one per kind: the
# product's, made in the top folder, and the tests', made under tests/ with their flags.
option(GOO_PRECOMPILED_HEADERS "Compile the headers that most sources include once" ON)
# The fuzz build instruments some libraries for coverage, and a header made without that
# instrumentation cannot serve them: none there.
if(GOO_FUZZERS)
  set(GOO_PRECOMPILED_HEADERS OFF)
endif()

set(GOO_COMMON_HEADERS
    <algorithm> <array> <cmath> <deque> <fstream> <functional> <list> <map> <memory> <string>
    <vector> <boost/make_shared.hpp> <boost/shared_ptr.hpp> <boost/weak_ptr.hpp>)

# SDL's compile flags bring -pthread to the targets that use it, and a header's users must
# agree with it on threads: every target compiles with it.
if(GOO_PRECOMPILED_HEADERS)
  add_compile_options(-pthread)
endif()

# goo_add_precompiled_headers(<name> <headers...>): the target <name> that compiles <headers>
# with the current folder's compile options.
function(goo_add_precompiled_headers name)
  if(NOT GOO_PRECOMPILED_HEADERS)
    return()
  endif()
  # The header is compiled beside a source file, which has nothing to add.
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "")
  add_library(${name} OBJECT ${anchor})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  goo_target_warnings(${name})
endfunction()

# goo_use_precompiled_headers(<name> <targets...>): <targets> reuse the header of <name>.
function(goo_use_precompiled_headers name)
  if(NOT GOO_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM ${name})
  endforeach()
endfunction()
