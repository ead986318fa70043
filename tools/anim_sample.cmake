game_add_sample_tool(anim_sample DEPS game_animation game_graphics game_contentgen)
# The golden pictures of the animation tests are drawn from this comic.
if(TARGET test_animation)
  add_dependencies(test_animation sample_anim_sample)
endif()
