# Installs the build into PREFIX and checks the result: every file a desktop
# needs is there, the manual page and the documents, the icon is a 256 px PNG, and the desktop entry and the
# metainfo pass their validators (desktop-file-utils, appstream).
foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI)
    if(NOT ${tool} OR NOT EXISTS "${${tool}}")
        message(FATAL_ERROR "${tool} is missing: bash scripts/setup.sh test installs it")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    OUTPUT_QUIET RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(desktop "${PREFIX}/share/applications/xuanshuce.desktop")
set(metainfo "${PREFIX}/share/metainfo/io.github.xuanshuce.metainfo.xml")
set(png "${PREFIX}/share/icons/hicolor/256x256/apps/xuanshuce.png")
set(doc "${PREFIX}/share/doc/xuanshuce")
foreach(file "${PREFIX}/bin/xuanshuce" "${desktop}" "${metainfo}" "${png}"
        "${PREFIX}/share/icons/hicolor/scalable/apps/xuanshuce.svg"
        "${PREFIX}/share/man/man1/xuanshuce.1.gz" "${doc}/copyright" "${doc}/changelog.Debian.gz"
        "${doc}/使用说明.md" "${doc}/images/ratios.png"
        "${PREFIX}/share/xuanshuce/samples/随机游走样例-日线.csv")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
file(READ "${png}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 16 size)
if(NOT size STREQUAL "0000010000000100")
    message(FATAL_ERROR "the PNG icon is not 256 x 256: ${size}")
endif()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "desktop-file-validate rejects ${desktop}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}" RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "appstreamcli rejects ${metainfo}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
