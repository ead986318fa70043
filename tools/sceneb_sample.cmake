game_add_sample_tool(sceneb_sample DEPS game_graphics game_contentgen)
# The scene tests draw the sample's map with these pictures.
if(TARGET test_scene)
  add_dependencies(test_scene sample_sceneb_sample)
endif()
# The catalogue tests load every picture of the sample's texture list.
if(TARGET test_world)
  add_dependencies(test_world sample_sceneb_sample)
endif()
