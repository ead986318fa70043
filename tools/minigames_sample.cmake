game_add_sample_tool(minigames_sample DEPS game_graphics game_contentgen)
# The minigame tests look at the sample game's minigame pictures as the games draw them.
if(TARGET test_minigames)
  add_dependencies(test_minigames sample_minigames_sample)
endif()
