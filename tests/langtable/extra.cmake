# The tests run the table tool itself.
add_dependencies(${target} kovra-langtable)
target_compile_definitions(${target} PRIVATE KOVRA_LANGTABLE="$<TARGET_FILE:kovra-langtable>")
