game_add_sample_tool(cat_sample DEPS game_graphics game_contentgen)
# Both tools add sections to data\translation.ini: one after the other.
if(TARGET sample_anim_sample)
  add_dependencies(sample_cat_sample sample_anim_sample)
endif()
# The catalogue tests load the sample catalogues.
if(TARGET test_world)
  add_dependencies(test_world sample_cat_sample)
endif()
