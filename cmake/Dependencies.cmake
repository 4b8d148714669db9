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

# The engine's libraries: private to platform/, so game code cannot reach them. SDL, SDL_mixer
# and SDL_ttf are compiled against but not linked: the engine opens them at its first call into
# each (platform/engine/SdlOnDemand.cpp), so a run that needs none of them never loads them.
add_library(skyramp_engine_libs INTERFACE)
target_link_libraries(skyramp_engine_libs INTERFACE
  PkgConfig::VORBISFILE PkgConfig::EPOXY PkgConfig::BULLET SQLite::SQLite3 ${CMAKE_DL_LIBS})
foreach(sdl IN ITEMS SDL2 SDL2_MIXER SDL2_TTF)
  target_include_directories(skyramp_engine_libs SYSTEM INTERFACE ${${sdl}_INCLUDE_DIRS})
  target_compile_options(skyramp_engine_libs INTERFACE ${${sdl}_CFLAGS_OTHER})
endforeach()
target_include_directories(skyramp_engine_libs SYSTEM INTERFACE /usr/include/stb)

# Header-only libraries every layer may use.
add_library(skyramp_header_libs INTERFACE)
target_link_libraries(skyramp_header_libs INTERFACE nlohmann_json::nlohmann_json glm::glm Threads::Threads)
target_compile_definitions(skyramp_header_libs INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# Both, for the engine's own tests and benchmarks.
add_library(skyramp_third_party INTERFACE)
target_link_libraries(skyramp_third_party INTERFACE skyramp_engine_libs skyramp_header_libs)
