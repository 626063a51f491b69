# The end-to-end tests run the real host program and dev server over the staged demo,
# and build package variants with the package tool's library.
add_dependencies(${target} kovra-shell kovra-devserver demo_app demo_package)
target_link_libraries(${target} PRIVATE kovra_pack_core)
target_compile_definitions(${target} PRIVATE
  KOVRA_SHELL_PROGRAM="$<TARGET_FILE:kovra-shell>"
  KOVRA_DEVSERVER_PROGRAM="$<TARGET_FILE:kovra-devserver>"
  KOVRA_DEMO_APP="${KOVRA_DEMO_APP_DIR}"
  KOVRA_DEMO_PACKAGE_SOURCE="${KOVRA_DEMO_PACKAGE_SOURCE}"
  KOVRA_DEMO_CDN="${KOVRA_DEMO_CDN_DIR}"
  KOVRA_DEMO_HOST_PATH="${KOVRA_DEMO_HOST_PATH}"
  KOVRA_DEMO_SIGNING_KEY="${KOVRA_DEMO_KEY_DIR}/PackageSigningKey.pem")
# A game-logic library whose entry refuses this engine's version (built for the engine tests).
add_dependencies(${target} game_logic_fixture_badabi)
target_compile_definitions(${target} PRIVATE GAME_LOGIC_BAD_ABI="$<TARGET_FILE:game_logic_fixture_badabi>")
