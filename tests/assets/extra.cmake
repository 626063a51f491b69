# Package tests build their packages with the package tool's library.
target_link_libraries(${target} PRIVATE kovra_pack_core)
