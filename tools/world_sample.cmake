game_add_sample_tool(world_sample DEPS game_world game_scene)
target_link_libraries(tool_world_sample PRIVATE game_world game_scene game_contentgen)
# The puzzles gallery replays minigames in a level of its own.
target_sources(tool_world_sample PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/replay_level.cpp)
# The world tests read the sample design file.
if(TARGET test_world)
  add_dependencies(test_world sample_world_sample)
endif()
