# The peer: sigc++ 3 signals, when installed (scripts/install-deps.sh bench).
pkg_check_modules(SIGCXX3 IMPORTED_TARGET sigc++-3.0)
if(SIGCXX3_FOUND)
  target_link_libraries(${name} PRIVATE PkgConfig::SIGCXX3)
  target_compile_definitions(${name} PRIVATE KOVRA_BENCH_SIGCXX=1)
endif()
