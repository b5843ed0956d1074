# Every library comes from Debian's packages (scripts/deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(Protobuf REQUIRED)
pkg_check_modules(GRPCPP REQUIRED IMPORTED_TARGET grpc++)
find_program(GRPC_CPP_PLUGIN grpc_cpp_plugin REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Svg Concurrent Test DBus)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
qcoro_enable_coroutines()
if(TOLVANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

# Used by single areas (updater, computer driver's desktop backend, host channels, test servers);
# found here once so every folder can link the imported targets.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET GLOBAL atspi-2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11 xtst)
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET GLOBAL espeak-ng)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
# The image tools' encoders and watermark glyphs.
find_package(PNG REQUIRED)
find_package(GIF 5 REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
# The large PNGs' deflate, in stripes on several threads.
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET GLOBAL libdeflate)
find_package(Freetype REQUIRED)
# EXIF, XMP and IPTC of the local image tools, read and written in memory.
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET GLOBAL exiv2)
# Realtime voice: WebRTC on webrtcbin, SDP, and the audio devices of the sound server.
pkg_check_modules(GSTREAMER_WEBRTC REQUIRED IMPORTED_TARGET GLOBAL gstreamer-1.0 gstreamer-webrtc-1.0 gstreamer-sdp-1.0)
# The document tools: PDF structure (split, merge, extract, rotate) on qpdf, page rendering on Qt PDF.
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET GLOBAL libqpdf)
find_package(Qt6 6.4 REQUIRED COMPONENTS Pdf)
# Text tools: the pinyin table generator reads Debian's bzip2-packed Unihan readings.
find_package(BZip2 REQUIRED)
# Text tools: simplified and traditional Chinese through OpenCC's phrase dictionaries.
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET GLOBAL opencc)
# Text tools: the markdown preview as CommonMark with GitHub's extensions.
pkg_check_modules(CMARK_GFM REQUIRED IMPORTED_TARGET GLOBAL libcmark-gfm)
# Codes: QR encoding (libqrencode) and QR reading (zxing-cpp) of the image tools.
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET GLOBAL libqrencode)
pkg_check_modules(ZXING REQUIRED IMPORTED_TARGET GLOBAL zxing)
