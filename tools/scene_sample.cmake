game_add_sample_tool(scene_sample DEPS game_graphics game_contentgen)
# The scene tests draw and click the sample's first location.
if(TARGET test_scene)
  add_dependencies(test_scene sample_scene_sample sample_world_sample)
endif()
