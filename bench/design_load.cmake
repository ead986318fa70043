# The design-file benchmark links the world and scene libraries.
target_link_libraries(bench_design_load PRIVATE game_world game_scene)
