# Warnings for the project's own targets; third-party headers come in as system includes.
set(GOO_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# Unused parameters stay: many engine and widget hooks are virtual overrides that ignore some.
if(GOO_WERROR)
  list(APPEND GOO_WARNINGS -Werror)
endif()

function(goo_target_warnings target)
  target_compile_options(${target} PRIVATE ${GOO_WARNINGS})
endfunction()
