# Fails when an #include goes up the layers or sideways between tool folders,
# or when anything under src/core includes a Qt Widgets header in any spelling
# (<QWidget>, <qwidget.h>, <QtWidgets/QWidget>, <QtWidgets>). The core is
# compiled without the Widgets include folder, but Qt's own include root would
# still let <QtWidgets/...> through; this check closes that door.
#
#   cmake -DSOURCE_DIR=<src> -DWIDGETS_HEADERS=<.../qt6/QtWidgets>
#         -DOTHER_QT_HEADERS=<.../qt6/QtGui;.../qt6/QtCore> -P CheckLayers.cmake

# The layers from the bottom up. A folder may include its own headers and those
# of lower layers; folders of one layer (the tool models) do not include each
# other.
cmake_minimum_required(VERSION 3.25)

set(LAYERS
    "core/base"
    "core/files"
    "core/figures"
    "core/ratios core/cycle core/square core/grid9 core/markets core/runchart core/hexagon core/wheel core/squareofnine core/prices"
    "ui/controls"
    "ui/canvas"
    "ui/pages"
    "ui/shell"
    ".")

function(layer_of folder result)
    set(rank 0)
    foreach(layer IN LISTS LAYERS)
        string(REPLACE " " ";" folders "${layer}")
        if(folder IN_LIST folders)
            set(${result} ${rank} PARENT_SCOPE)
            return()
        endif()
        math(EXPR rank "${rank} + 1")
    endforeach()
    set(${result} -1 PARENT_SCOPE)
endfunction()

# Header names that only Qt Widgets has (some Gui headers are forwarded there too).
file(GLOB widget_headers RELATIVE ${WIDGETS_HEADERS} ${WIDGETS_HEADERS}/*)
set(other_headers)
foreach(dir IN LISTS OTHER_QT_HEADERS)
    file(GLOB names RELATIVE ${dir} ${dir}/*)
    list(APPEND other_headers ${names})
endforeach()
list(REMOVE_ITEM widget_headers ${other_headers})

set(faults)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    if(folder STREQUAL "")
        set(folder ".")
    endif()
    layer_of(${folder} rank)
    if(rank LESS 0)
        list(APPEND faults "${source}: the folder ${folder} is in no layer")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            get_filename_component(target ${CMAKE_MATCH_1} DIRECTORY)
            if(target STREQUAL folder)
                continue()
            endif()
            layer_of("${target}" target_rank)
            if(target_rank LESS 0 OR NOT target_rank LESS rank)
                list(APPEND faults "${source}: includes ${CMAKE_MATCH_1}, not below ${folder}")
            endif()
        elseif(source MATCHES "^core/" AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
            set(header ${CMAKE_MATCH_1})
            if(header MATCHES "^QtWidgets(/|$)" OR header IN_LIST widget_headers)
                list(APPEND faults "${source}: includes the Qt Widgets header <${header}>")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "Layers kept by all ${count} sources")
