# The demo's language table, written by the build, is read by a test.
add_dependencies(${target} demo_lang_table)
