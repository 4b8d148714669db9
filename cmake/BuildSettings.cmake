# Settings of the build: links the game may open, ad network ids, the share title.
# Override any of them at configure time, e.g. -DSKYRAMP_STORE_URL=...
set(SKYRAMP_STORE_URL "https://play.google.com/store/apps/details?id=com.skyramp.stunts" CACHE STRING "Store page of the game")
set(SKYRAMP_DEVELOPER_URL "https://play.google.com/store/apps/developer?id=Skyramp" CACHE STRING "Developer page")
set(SKYRAMP_PRIVACY_URL "https://skyramp.example/privacy" CACHE STRING "Privacy policy page")
set(SKYRAMP_SHARE_TITLE "Skyramp: Sky Stunts" CACHE STRING "Title used when sharing the game")

# Ad network ids of the advertising manager, under the names the manager's fields have.
set(admob_AppID "ca-app-pub-5827361094218803~3917640258" CACHE STRING "Primary ad network application id")
set(admob_InterID "ca-app-pub-5827361094218803/6402917735" CACHE STRING "Primary network interstitial unit id")
set(admob_BannerID "ca-app-pub-5827361094218803/1750384926" CACHE STRING "Primary network banner unit id")
set(RewardedAdKey "ca-app-pub-5827361094218803/8263051947" CACHE STRING "Primary network rewarded unit id")
set(vantorID "5190473" CACHE STRING "Secondary ad network game id")
set(InterstitialInterval "90" CACHE STRING "Seconds of play between two interstitials (none before the first drive)")
option(UseTestAds "Use the primary network's published test units and the secondary's test mode" OFF)
set(admob_TestBannerID "ca-app-pub-3940256099942544/6300978111" CACHE STRING "Published test banner unit")
set(admob_TestInterID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Published test interstitial unit")
if(UseTestAds)
  set(SKYRAMP_USE_TEST_ADS true)
else()
  set(SKYRAMP_USE_TEST_ADS false)
endif()

# The game reads its assets and content from <prefix>/share/skyramp once installed, found from
# the executable's folder; the source tree's folders serve a game run from its build folder.
include(GNUInstallDirs)
set(SKYRAMP_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/skyramp")
file(RELATIVE_PATH SKYRAMP_DATA_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${SKYRAMP_INSTALL_DATADIR}")
set(SKYRAMP_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")
set(SKYRAMP_CONTENT_DIR "${CMAKE_SOURCE_DIR}/content")
if(EMSCRIPTEN) # the page's data package puts both folders at the root of the browser's file system
  set(SKYRAMP_ASSET_DIR "/assets")
  set(SKYRAMP_CONTENT_DIR "/content")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)
