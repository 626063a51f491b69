# The tests load the staged demo boot scene.
add_dependencies(${target} demo_app_files demo_lang_table)
