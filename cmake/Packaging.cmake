# The installed tree is relocatable: the program finds its files relative to itself. It needs the first five
# to run, which platform/InstalledTree.h and platform/desktop/Bundle.cpp know too; the others are for the
# software centres, the manual and Debian's tools.
set(packaged ${PROJECT_BINARY_DIR}/resources)
install(TARGETS quorvel DESTINATION bin)
install(TARGETS quorvel-reader DESTINATION libexec/quorvel)
install(FILES resources/quorvel-core.js DESTINATION share/quorvel)
# KWin lets a program use its restricted interfaces where the desktop file names that very program, so the
# entry gets the path that the tree is installed at (for the package too, which installs at /usr).
install(CODE "
    file(READ \"${PROJECT_SOURCE_DIR}/resources/quorvel.desktop\" entry)
    string(REPLACE \"\nExec=quorvel \" \"\nExec=\${CMAKE_INSTALL_PREFIX}/bin/quorvel \" entry \"\${entry}\")
    file(WRITE \"${PROJECT_BINARY_DIR}/installed/${QUORVEL_APPLICATION_ID}.desktop\" \"\${entry}\")
    file(INSTALL \"${PROJECT_BINARY_DIR}/installed/${QUORVEL_APPLICATION_ID}.desktop\"
        DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
")
install(FILES resources/quorvel.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${packaged}/${QUORVEL_APPLICATION_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaged}/quorvel.1.gz DESTINATION share/man/man1)
install(FILES ${packaged}/copyright ${packaged}/changelog.gz DESTINATION share/doc/quorvel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "Quorvel <${QUORVEL_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${QUORVEL_WEB_HOST}/")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvel counts the words of a list in documents, web pages and other
applications' windows, and makes highlighted copies.")

# The linked libraries are found by dpkg-shlibdeps; these are loaded or started when first needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "chromium-headless-shell | chromium, fonts-dejavu-core, fonts-urw-base35, libtesseract5, poppler-data, qt6-qpa-plugins, qt6-wayland, shared-mime-info, tesseract-ocr-eng, xdg-utils")
# chromium-sandbox lets Chromium keep its sandbox where user namespaces are not allowed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "at-spi2-core, chromium-sandbox, fonts-noto-core, tesseract-ocr-deu, tesseract-ocr-fra")
include(CPack)
