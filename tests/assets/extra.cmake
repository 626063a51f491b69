# Package tests build their packages with the package tool's library and serve them
# from the loopback content server.
if(NOT TARGET PkgConfig::KOVRA_HTTPLIB)
  pkg_check_modules(KOVRA_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_link_libraries(${target} PRIVATE kovra_pack_core PkgConfig::KOVRA_HTTPLIB)
