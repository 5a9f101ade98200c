# The mobile app's download code, drawn at build time from the configured address and embedded
# at ":/assets/qr_codes/". A changed address draws it anew.
set(KELVARA_MOBILE_APP_URL "https://kelvara.app/mobile" CACHE STRING
  "The address the mobile app's download code leads to")
find_program(KELVARA_QRENCODE qrencode REQUIRED)
set(_codes ${CMAKE_BINARY_DIR}/qr_codes)
file(CONFIGURE OUTPUT ${_codes}/mobile_download.address CONTENT "${KELVARA_MOBILE_APP_URL}")
add_custom_command(OUTPUT ${_codes}/mobile_download.svg
  COMMAND ${KELVARA_QRENCODE} -t SVG -l M -m 2 -r ${_codes}/mobile_download.address
    -o ${_codes}/mobile_download.svg
  DEPENDS ${_codes}/mobile_download.address
  COMMENT "Drawing the mobile app's download code")
qt_add_resources(kelvara_ui_kit mobile_app_code PREFIX /assets/qr_codes BASE ${_codes}
  FILES ${_codes}/mobile_download.svg)
