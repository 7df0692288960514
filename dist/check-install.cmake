# Checks what `cmake --install` put into PREFIX: every file a desktop needs, and a menu entry
# whose Exec is the installed program's full path.
#   cmake -DPREFIX=... -DAPP_ID=... -DICON_SIZES=... -DDATADIR=... -DBINDIR=... -DMANDIR=...
#         -DDOCDIR=... -P check-install.cmake
set(expected ${BINDIR}/halvern ${BINDIR}/halvern-cli ${DATADIR}/applications/${APP_ID}.desktop
             ${DATADIR}/metainfo/${APP_ID}.metainfo.xml ${MANDIR}/man1/halvern.1.gz
             ${MANDIR}/man1/halvern-cli.1.gz ${DATADIR}/bash-completion/completions/halvern-cli
             ${DOCDIR}/halvern/copyright ${DOCDIR}/halvern-cli/copyright ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(missing)
foreach(file IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${file}")
        list(APPEND missing ${file})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "not installed into ${PREFIX}: ${missing}")
endif()

file(STRINGS "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop" exec REGEX "^Exec=")
set(program "${PREFIX}/${BINDIR}/halvern")
if(NOT exec STREQUAL "Exec=${program}" AND NOT exec STREQUAL "Exec=\"${program}\"")
    message(FATAL_ERROR "the menu entry says \"${exec}\"; it must name ${program}")
endif()
