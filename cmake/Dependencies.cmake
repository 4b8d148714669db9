# Every third-party library the game links, found once. The Debian packages that provide them
# are listed in scripts/debian-packages.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

# The engine's libraries: private to platform/, so game code cannot reach them.
add_library(skyramp_engine_libs INTERFACE)
target_link_libraries(skyramp_engine_libs INTERFACE
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::VORBISFILE PkgConfig::EPOXY PkgConfig::BULLET
  SQLite::SQLite3)
target_include_directories(skyramp_engine_libs SYSTEM INTERFACE /usr/include/stb)

# Header-only libraries every layer may use.
add_library(skyramp_header_libs INTERFACE)
target_link_libraries(skyramp_header_libs INTERFACE nlohmann_json::nlohmann_json glm::glm Threads::Threads)
target_compile_definitions(skyramp_header_libs INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# Both, for the engine's own tests and benchmarks.
add_library(skyramp_third_party INTERFACE)
target_link_libraries(skyramp_third_party INTERFACE skyramp_engine_libs skyramp_header_libs)
