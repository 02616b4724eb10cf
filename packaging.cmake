# The documentation teachers and learners read, and the Debian package that
# `make package` builds with CPack from what `make install` installs.
install(FILES README.md docs/book-format.md docs/help-source.md docs/hint-source.md docs/terminal.md
              docs/keeping-answers.md docs/class.md docs/classroom.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package installs only what `player` builds: no tests, no benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvado)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvado Labs")
set(CPACK_PACKAGE_CONTACT "Orvado Labs <orvado@orvado.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen text-mode exercise player for language learners")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvado opens a teacher's book of Gap Fill, Multi Choice and Transform exercises in a terminal, marks the learner's answers and shows the right ones, with countdowns, context help and status-line hints. The package holds the player, the tools that build books, help and hint files, sample books, manual pages, and orvado-classroom, which serves the player to the browsers of a class.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvado.example.org")
# Depends comes from the shared libraries the programs use (dpkg-shlibdeps),
# and bubblewrap, which fences orvado-classroom's players.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bubblewrap")
include(CPack)
