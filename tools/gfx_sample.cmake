# Fonts and pictures of the sample game; only this tool links FreeType.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
game_add_sample_tool(gfx_sample DEPS game_graphics game_contentgen PkgConfig::FREETYPE)
# The graphics tests load these fonts and pictures.
if(TARGET test_graphics)
  add_dependencies(test_graphics sample_gfx_sample)
endif()
