# The update tests run over the staged demo (boot scene, language table, name
# pictures) and build their packages with the package tool's library.
add_dependencies(${target} demo_app_files demo_lang_table)
target_link_libraries(${target} PRIVATE kovra_pack_core)
