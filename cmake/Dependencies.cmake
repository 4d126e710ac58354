# Everything here comes from the packages in scripts/packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS
    Core DBus Gui Widgets Svg Network TextToSpeech Multimedia Sensors Test HttpServer)
find_package(Qt6Keychain REQUIRED)
find_package(Threads REQUIRED)
find_package(tl-expected REQUIRED)

find_package(CURL REQUIRED)
find_package(LibArchive REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(voikko REQUIRED IMPORTED_TARGET libvoikko)

# For the tools and the tests only.
find_package(Eigen3 REQUIRED NO_MODULE)
find_package(Freetype REQUIRED)
find_package(GTest REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(benchmark REQUIRED)
pkg_check_modules(harfbuzz REQUIRED IMPORTED_TARGET harfbuzz)
find_program(PYTHON python3 HINTS /usr/bin REQUIRED)
