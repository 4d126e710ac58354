# The files that programs read at run time, laid out in the build folder as they are when installed:
#
#   share/polyglossarium/resources/   the repository's resources/
#   share/polyglossarium/ocr/         the glyph models, and the generated word lists and code tables
#   share/polyglossarium/...          other generated data

set(PG_SHARE_DIR "${PROJECT_BINARY_DIR}/share/polyglossarium")
set(POLYGLOSSARIUM_PREBUILT_DATA "" CACHE PATH "Another build's share/polyglossarium, whose data is linked, not rebuilt")
set(POLYGLOSSARIUM_OWN_DATA "" CACHE STRING "Data sets, by the start of their names, to rebuild all the same")

file(MAKE_DIRECTORY "${PG_SHARE_DIR}/ocr")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/resources" "${PG_SHARE_DIR}/resources" SYMBOLIC)
file(GLOB models CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/resources/models" resources/models/*)
foreach(model IN LISTS models)
    file(CREATE_LINK "../resources/models/${model}" "${PG_SHARE_DIR}/ocr/${model}" SYMBOLIC)
endforeach()

add_custom_target(data ALL)

function(_pg_is_prebuilt result name files)
    set(${result} FALSE PARENT_SCOPE)
    if(NOT POLYGLOSSARIUM_PREBUILT_DATA)
        return()
    endif()
    foreach(own IN LISTS POLYGLOSSARIUM_OWN_DATA)
        if(name MATCHES "^${own}")
            return()
        endif()
    endforeach()
    foreach(file IN LISTS files)
        if(NOT EXISTS "${POLYGLOSSARIUM_PREBUILT_DATA}/${file}")
            return()
        endif()
    endforeach()
    set(${result} TRUE PARENT_SCOPE)
endfunction()

# pg_data(NAME OUTPUTS ocr/a.dat ... COMMAND tool arguments... [DEPENDS files and targets...])
#
# Makes the target data_NAME, a part of `data`. OUTPUTS are relative to PG_SHARE_DIR, and their folders
# exist when the command runs. A program target that is the command is a dependency by itself.
function(pg_data name)
    cmake_parse_arguments(ARG "" "" "OUTPUTS;COMMAND;DEPENDS" ${ARGN})
    _pg_is_prebuilt(prebuilt ${name} "${ARG_OUTPUTS}")
    set(outputs "")
    foreach(file IN LISTS ARG_OUTPUTS)
        set(output "${PG_SHARE_DIR}/${file}")
        cmake_path(GET output PARENT_PATH folder)
        file(MAKE_DIRECTORY "${folder}")
        if(prebuilt)
            file(CREATE_LINK "${POLYGLOSSARIUM_PREBUILT_DATA}/${file}" "${output}" SYMBOLIC)
        elseif(IS_SYMLINK "${output}")
            file(REMOVE "${output}")
        endif()
        list(APPEND outputs "${output}")
    endforeach()

    if(NOT prebuilt)
        list(GET ARG_COMMAND 0 tool)
        cmake_path(GET tool FILENAME tool)
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND ${ARG_COMMAND}
            DEPENDS ${ARG_DEPENDS} $<TARGET_NAME_IF_EXISTS:${tool}>
            COMMENT "Making data: ${name}"
            VERBATIM)
    endif()
    add_custom_target(data_${name} DEPENDS ${outputs})
    add_dependencies(data data_${name})
endfunction()

# pg_opencc_texts(VARIABLE NAME...)
#
# Writes out the installed OpenCC conversion tables of the NAMEs (such as STCharacters) as text in the current build
# folder, and sets VARIABLE to those files, in the order given, for a data command to read.
function(pg_opencc_texts result)
    set(texts "")
    foreach(name IN LISTS ARGN)
        set(text "${CMAKE_CURRENT_BINARY_DIR}/${name}.txt")
        add_custom_command(
            OUTPUT "${text}"
            COMMAND opencc_dict -i /usr/share/opencc/${name}.ocd2 -o "${text}" -f ocd2 -t text
            DEPENDS /usr/share/opencc/${name}.ocd2
            VERBATIM)
        list(APPEND texts "${text}")
    endforeach()
    set(${result} "${texts}" PARENT_SCOPE)
endfunction()
