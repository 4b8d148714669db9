# Settings of the build: links the game may open, ad network ids, the share title.
# Override any of them at configure time, e.g. -DSKYRAMP_STORE_URL=...
set(SKYRAMP_STORE_URL "https://play.google.com/store/apps/details?id=com.skyramp.stunts" CACHE STRING "Store page of the game")
set(SKYRAMP_DEVELOPER_URL "https://play.google.com/store/apps/developer?id=Skyramp" CACHE STRING "Developer page")
set(SKYRAMP_PRIVACY_URL "https://skyramp.example/privacy" CACHE STRING "Privacy policy page")
set(SKYRAMP_SHARE_TITLE "Skyramp: Sky Stunts" CACHE STRING "Title used when sharing the game")

set(SKYRAMP_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")
set(SKYRAMP_CONTENT_DIR "${CMAKE_SOURCE_DIR}/content")
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)
