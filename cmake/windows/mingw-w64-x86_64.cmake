# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which Qt's std::thread use needs). Used for Qt itself and for
# Tervano, so both are built by the same compiler and link the same run time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TERVANO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TERVANO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TERVANO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TERVANO_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree and the prefixes given
# (Qt's), programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TERVANO_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
