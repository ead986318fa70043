game_add_sample_tool(second_sample DEPS game_platform game_contentgen)
# The second-batch tests play the sample game's memory cards.
if(TARGET test_minigames)
  add_dependencies(test_minigames sample_second_sample)
endif()
