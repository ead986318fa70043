game_add_sample_tool(late_sample DEPS game_graphics game_contentgen)
# The late-batch tests play the sample game's gear train.
if(TARGET test_minigames)
  add_dependencies(test_minigames sample_late_sample)
endif()
