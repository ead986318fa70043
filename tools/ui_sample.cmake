game_add_sample_tool(ui_sample DEPS game_graphics game_contentgen)
# The golden picture of the widget tests is drawn from the sample widget menu.
if(TARGET test_ui)
  add_dependencies(test_ui sample_ui_sample)
endif()
