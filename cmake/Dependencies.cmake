# Every third-party library the game links, found once and bundled into one interface target.
# The Debian packages that provide them are listed in scripts/debian-packages.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

add_library(skyramp_third_party INTERFACE)
target_link_libraries(skyramp_third_party INTERFACE
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::EPOXY PkgConfig::BULLET
  SQLite::SQLite3 nlohmann_json::nlohmann_json glm::glm Threads::Threads)
target_include_directories(skyramp_third_party SYSTEM INTERFACE /usr/include/stb)
target_compile_definitions(skyramp_third_party INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
