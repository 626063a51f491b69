# The package tool's library builds the packages; the content server is cpp-httplib.
pkg_check_modules(KOVRA_BENCH_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(${name} PRIVATE kovra_pack_core PkgConfig::KOVRA_BENCH_HTTPLIB)
