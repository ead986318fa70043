# The Ogg decoding case encodes its track with the shared content writers.
target_link_libraries(bench_mixer PRIVATE game_sound game_contentgen)
