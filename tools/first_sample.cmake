game_add_sample_tool(first_sample DEPS game_graphics game_contentgen)
# The first-batch tests open the sample game's laboratory lock and uncle's letter.
if(TARGET test_minigames)
  add_dependencies(test_minigames sample_first_sample)
endif()
