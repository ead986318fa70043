# The blit benchmark links the graphics library and, as its reference only, pixman.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(bench_blit PRIVATE game_graphics PkgConfig::PIXMAN)
