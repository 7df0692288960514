# Compiles for WebAssembly (wasm32-wasi) with Debian's clang 19, lld 19, its wasm32 libc++ and
# wasi-libc: a module with no entry point whose functions the web page calls. Its libc++abi
# has no exception support, so everything is built without exceptions.
set(CMAKE_SYSTEM_NAME Generic) # CMake 3.25 has no WASI platform of its own
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar-19 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-19 CACHE FILEPATH "")

# Bulk memory (memory.copy and memory.fill for memcpy and memset) is in every browser since
# 2020: Chromium 75, Firefox 79, Safari 15. Link-time optimisation (full, not thin, which leaves
# wasm-ld warning of signature mismatches) inlines runtime/ into calc/ and the module: their
# Calculate takes 1.7x the Linux build's time with it, 2.5x without.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -mbulk-memory -flto -isystem /usr/lib/llvm-19/include/wasm32-wasi/c++/v1 -isystem /usr/include/wasm32-wasi")
set(CMAKE_C_FLAGS_INIT "-isystem /usr/include/wasm32-wasi")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-flto -nostartfiles -Wl,--no-entry -L/usr/lib/llvm-19/lib/wasm32-wasi -L/usr/lib/wasm32-wasi")
# A test program needs an entry point; a library shows the compiler works as well.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
