game_add_sample_tool(cat_sample DEPS game_graphics game_contentgen)
# The catalogue tests load the sample catalogues.
if(TARGET test_world)
  add_dependencies(test_world sample_cat_sample)
endif()
