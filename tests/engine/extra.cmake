# Game-logic libraries the hot-update tests load from bytes.
foreach(variant ok noentry badabi)
  add_library(game_logic_fixture_${variant} MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/GameLogicFixture.cpp)
  target_link_libraries(game_logic_fixture_${variant} PRIVATE kovra_shell)
  add_dependencies(${target} game_logic_fixture_${variant})
endforeach()
target_compile_definitions(game_logic_fixture_noentry PRIVATE FIXTURE_NO_ENTRY)
target_compile_definitions(game_logic_fixture_badabi PRIVATE FIXTURE_WANTS_ABI=99)
target_compile_definitions(${target} PRIVATE
  GAME_LOGIC_OK="$<TARGET_FILE:game_logic_fixture_ok>"
  GAME_LOGIC_NO_ENTRY="$<TARGET_FILE:game_logic_fixture_noentry>"
  GAME_LOGIC_BAD_ABI="$<TARGET_FILE:game_logic_fixture_badabi>")
