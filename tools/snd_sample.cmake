# Sound effects and music tracks of the sample game, written with the shared content writers.
game_add_sample_tool(snd_sample DEPS game_sound game_contentgen)
