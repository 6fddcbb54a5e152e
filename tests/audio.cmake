# The sound tests make their OGG and MP3 fixtures with the encoders instead of shipping files.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
target_link_libraries(hoshi-tests PRIVATE PkgConfig::VORBISENC ${MP3LAME_LIBRARY})
