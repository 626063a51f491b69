# The benchmark drives the demo's update screen: it reads the staged boot scene and language table.
add_dependencies(${name} demo_app_files demo_lang_table)
target_compile_definitions(${name} PRIVATE KOVRA_STAGE_DIR="${KOVRA_STAGE_DIR}")
