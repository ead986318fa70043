# The puzzles gallery: its list in the game's code page, its icons and its text font.
game_add_sample_tool(puzzles_sample DEPS game_graphics game_contentgen)
