# The web build's libraries: built for WebAssembly by scripts/web/build-deps.sh from Debian's source
# packages into SKYRAMP_WEB_PREFIX; the header-only ones are Debian's own headers, reached through
# links in that prefix so the host's C library headers stay out of the way.
set(SKYRAMP_WEB_PREFIX "" CACHE PATH "Where scripts/web/build-deps.sh installed the web libraries")
if(NOT IS_DIRECTORY "${SKYRAMP_WEB_PREFIX}/lib")
  message(FATAL_ERROR "SKYRAMP_WEB_PREFIX (${SKYRAMP_WEB_PREFIX}) holds no libraries: run scripts/web-build.sh")
endif()
set(web_include ${SKYRAMP_WEB_PREFIX}/include)
set(web_lib ${SKYRAMP_WEB_PREFIX}/lib)

add_library(skyramp_engine_libs INTERFACE)
target_include_directories(skyramp_engine_libs SYSTEM INTERFACE ${web_include} ${web_include}/SDL2
  ${web_include}/bullet ${web_include}/stb ${CMAKE_SOURCE_DIR}/platform/web/gl)
# What LLVM 14's C++ library lacks (<coroutine>, decimal from_chars), for every layer.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
target_link_libraries(skyramp_engine_libs INTERFACE
  ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2.a
  ${web_lib}/libvorbisfile.a ${web_lib}/libvorbis.a ${web_lib}/libogg.a
  ${web_lib}/libBulletSoftBody.a ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
  ${web_lib}/libLinearMath.a ${web_lib}/libsqlite3.a)

add_library(skyramp_header_libs INTERFACE)
target_include_directories(skyramp_header_libs SYSTEM INTERFACE ${web_include}/headers)
target_compile_definitions(skyramp_header_libs INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

add_library(skyramp_third_party INTERFACE)
target_link_libraries(skyramp_third_party INTERFACE skyramp_engine_libs skyramp_header_libs)

# Every object is built with exceptions on (the level and vehicle readers catch the JSON reader's).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
