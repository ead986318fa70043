game_add_sample_tool(fx_sample DEPS game_graphics game_contentgen)
# The effect tests check that the sample catalogue carries the effects' pictures and fonts.
if(TARGET test_effects)
  add_dependencies(test_effects sample_fx_sample)
endif()
