# `cpack -G DEB` in a build folder makes vorlix_<version>_<arch>.deb of what `cmake --install`
# puts under the prefix. dpkg-shlibdeps works out the libraries' packages from the binaries;
# what the programs load or start at run time without linking it is named here.
set(CPACK_PACKAGE_NAME vorlix)
set(CPACK_PACKAGE_VENDOR "Vorlix")
set(CPACK_PACKAGE_CONTACT "Vorlix developers <vorlix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Mod manager and launcher for World of Tanks under Wine or Proton")
set(CPACK_PACKAGE_DESCRIPTION
    "Installs mods and vehicle skins from the project's FTP server into the game's mods and \
res_mods folders, removes them without stray files, keeps named profiles and starts the game \
with the chosen set. Comes with a desktop program and the command-line front end vorlix-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plugins of Qt, the media back end of the sound effects, and xdg-open for
# links and folders.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, gstreamer1.0-plugins-good")

include(CPack)
