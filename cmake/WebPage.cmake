# The web build's program: skyramp.js and skyramp.wasm, the game's data as one package
# (skyramp.data, fetched by the page with a progress bar) and the page itself from web/.
set(web_fonts /usr/share/fonts/truetype/dejavu)
set(web_data_excludes "*.cpp" "*.h" "*.py" "*.sh" "*.md" "*.script")
set(web_data_flags)
foreach(pattern IN LISTS web_data_excludes)
  list(APPEND web_data_flags "SHELL:--exclude-file ${pattern}")
endforeach()
target_link_options(skyramp PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,callMain,addRunDependency,removeRunDependency
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=skyramp_sdl_helpers "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/page-library.js"
  -lidbfs.js ${web_data_flags}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  # The interface's two faces, where the desktop finds them (Debian's fonts-dejavu-core).
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
set_target_properties(skyramp PROPERTIES SUFFIX ".js")
add_custom_command(TARGET skyramp POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/page ${CMAKE_BINARY_DIR}
  COMMENT "Copying the web page")

# LLVM 14 crashes splitting some of the game's coroutines for WebAssembly at -O2 and up (with
# exceptions on); files that hold coroutine bodies are built at -O1.
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/driving/*.cpp ${CMAKE_SOURCE_DIR}/vehicle/*.cpp ${CMAKE_SOURCE_DIR}/results/*.cpp
  ${CMAKE_SOURCE_DIR}/menus/*.cpp ${CMAKE_SOURCE_DIR}/services/*.cpp ${CMAKE_SOURCE_DIR}/content/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp)
foreach(source IN LISTS web_sources)
  file(STRINGS ${source} coroutine_lines REGEX "co_(await|yield|return)[ ;(]" LIMIT_COUNT 1)
  if(coroutine_lines)
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -O1)
  endif()
endforeach()
