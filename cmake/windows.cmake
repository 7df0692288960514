# A cross build for Windows: Qt and GoogleTest from the cache scripts/windows-qt fills, and
# Windows programs (test discovery, the tests) run here under Wine.
set(HALVERN_WINDOWS_QT "" CACHE PATH
    "Qt and GoogleTest built for Windows; empty: the folder scripts/windows-qt builds them into")
set(windows_qt "${HALVERN_WINDOWS_QT}")
if(NOT windows_qt)
    # Asked anew at every configure: the folder's name follows the Qt flags and the toolchain.
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows-qt --prefix
                    OUTPUT_VARIABLE windows_qt OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT EXISTS ${windows_qt}/.complete)
    message(FATAL_ERROR "There is no Qt for Windows in ${windows_qt}: build it with "
                        "scripts/windows-qt (once per machine).")
endif()
# Who ships the Windows build: set by whoever builds it, and left out where empty. The copyright
# is the LICENSE's own line.
set(HALVERN_WINDOWS_PUBLISHER "" CACHE STRING
    "Who ships the Windows build: the publisher in Apps & features and the exe's CompanyName")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_copyright REGEX "^Copyright " LIMIT_COUNT 1)
set(HALVERN_WINDOWS_COPYRIGHT "${licence_copyright}" CACHE STRING
    "The exe's LegalCopyright; empty leaves it out")
# Their lines in the version resource (cmake/version.rc.in), where a '"' is written twice.
set(HALVERN_RC_SHIPPER_VALUES)
foreach(entry "CompanyName;HALVERN_WINDOWS_PUBLISHER" "LegalCopyright;HALVERN_WINDOWS_COPYRIGHT")
    list(GET entry 0 key)
    list(GET entry 1 setting)
    if(NOT "${${setting}}" STREQUAL "")
        string(REPLACE "\"" "\"\"" value "${${setting}}")
        string(APPEND HALVERN_RC_SHIPPER_VALUES "            VALUE \"${key}\", \"${value}\"\n")
    endif()
endforeach()

# version.rc in the calling folder's build folder, for the .rc of the program NAME.exe beside it.
function(halvern_version_resource name description)
    set(resource_name ${name})
    set(resource_description "${description}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/version.rc
                   @ONLY)
endfunction()

# The program, its DLLs and platforms/ in one folder, as Windows programs are installed.
set(CMAKE_INSTALL_BINDIR .)

list(APPEND CMAKE_FIND_ROOT_PATH ${windows_qt})
list(APPEND CMAKE_PREFIX_PATH ${windows_qt})
# moc, rcc and uic are the host's, of the same version, that scripts/windows-qt built Qt against.
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows-qt --host
                OUTPUT_VARIABLE host_qt OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" host_qt "${host_qt}")
list(GET host_qt 0 QT_HOST_PATH)
list(GET host_qt 1 QT_HOST_PATH_CMAKE_DIR)

# Where a Windows program of this build finds its DLLs: Qt's, and the compiler's runtime.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE winpthread_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(HALVERN_MINGW_RUNTIME_DIR ${libstdcxx_dll} REALPATH)
get_filename_component(HALVERN_MINGW_RUNTIME_DIR ${HALVERN_MINGW_RUNTIME_DIR} DIRECTORY)
get_filename_component(HALVERN_MINGW_THREADS_DIR ${winpthread_dll} REALPATH)
get_filename_component(HALVERN_MINGW_THREADS_DIR ${HALVERN_MINGW_THREADS_DIR} DIRECTORY)

find_program(HALVERN_WINE wine REQUIRED)
find_program(HALVERN_WINESERVER wineserver REQUIRED)
set(wine_path)
foreach(dir ${windows_qt}/bin ${HALVERN_MINGW_RUNTIME_DIR} ${HALVERN_MINGW_THREADS_DIR})
    string(REPLACE / \\ dir "Z:${dir}")
    list(APPEND wine_path "${dir}")
endforeach()
list(JOIN wine_path ";" HALVERN_WINE_PATH)
set(HALVERN_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
# Made once, before the first test discovery, and kept warm by a running wineserver: a cold
# Wine takes longer than a discovery may.
add_custom_target(halvern_wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start
                  COMMENT "Starting Wine")
