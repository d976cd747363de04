# Toolchain file for 32-bit Windows, with Debian's g++-mingw-w64-i686-win32.

set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# The x87 unit keeps extra precision, and would round differently from every other target. SSE wants the stack aligned
# to 16 bytes, where a host promises only 4.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT ${CMAKE_C_FLAGS_INIT})
