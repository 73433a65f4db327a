# Warnings for the project's own targets; third-party headers come in as system includes.
set(GOO_WARNINGS -Wall -Wextra -Wnon-virtual-dtor -Wsuggest-override -Wno-unused-parameter)
# Unused parameters stay: many engine and widget hooks are virtual overrides that ignore some.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Locals hiding locals or parameters. Data members carry no prefix, so a constructor or
  # setter parameter named after its member (the full -Wshadow) is the rule, not a fault.
  list(APPEND GOO_WARNINGS -Wshadow=local)
endif()
# Clang has no such mode: its -Wshadow flags those parameters as well, so it is left to GCC.
if(GOO_WERROR)
  list(APPEND GOO_WARNINGS -Werror)
endif()

function(goo_target_warnings target)
  target_compile_options(${target} PRIVATE ${GOO_WARNINGS})
endfunction()
