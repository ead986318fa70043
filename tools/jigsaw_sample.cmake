game_add_sample_tool(jigsaw_sample DEPS game_graphics game_contentgen)
# The jigsaw tests load the sample game's level-7 jigsaw.
if(TARGET test_minigames)
  add_dependencies(test_minigames sample_jigsaw_sample)
endif()
