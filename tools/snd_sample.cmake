# Sound effects and music tracks of the sample game; only this tool links the Vorbis encoder.
pkg_check_modules(SNDTOOL_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
game_add_sample_tool(snd_sample DEPS game_sound PkgConfig::SNDTOOL_VORBISENC)
