# The build steps a firmware project gets from find_package(Tavelin): a glyph table of its strings,
# regenerated when a source changes, and a check that each string fits its display box.

# SIZE 12, 16 or 24 to tavelin-cli's --font index (the Song face of each size).
function(_tavelin_font_index size out)
    if(size STREQUAL "12")
        set(${out} 0 PARENT_SCOPE)
    elseif(size STREQUAL "16")
        set(${out} 1 PARENT_SCOPE)
    elseif(size STREQUAL "24")
        set(${out} 3 PARENT_SCOPE)
    else()
        message(FATAL_ERROR "Tavelin: SIZE takes 12, 16 or 24, not '${size}'")
    endif()
endfunction()

# tavelin_add_glyph_table(TARGET target NAME name SOURCES file... [PRESET preset] [SIZE 12|16|24]
#                         [FORMAT c|lvgl|u8g2|...] [STRINGS_ONLY] [FALLBACK font] [FONT_DIR dir]
#                         [OPTIONS extra tavelin-cli table options...])
# Writes the glyph table of the characters of SOURCES into the build folder (tavelin/NAME/NAME.c, and
# NAME.h for FORMAT c), makes it again whenever one of them changes, adds it to TARGET and puts its
# folder on TARGET's include path. FORMAT goes to --format, FALLBACK to --fallback.
function(tavelin_add_glyph_table)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "STRINGS_ONLY" "TARGET;NAME;PRESET;SIZE;FORMAT;FALLBACK;FONT_DIR"
                          "SOURCES;OPTIONS")
    if(NOT ARG_TARGET OR NOT ARG_NAME OR NOT ARG_SOURCES)
        message(FATAL_ERROR "tavelin_add_glyph_table needs TARGET, NAME and SOURCES")
    endif()
    if(NOT ARG_FORMAT)
        set(ARG_FORMAT c)
    endif()
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/tavelin/${ARG_NAME}")
    set(table "${dir}/${ARG_NAME}.c")
    set(outputs "${table}")
    set(args table --name ${ARG_NAME} --format ${ARG_FORMAT} -o "${table}")
    if(ARG_FORMAT STREQUAL "c")
        list(APPEND outputs "${dir}/${ARG_NAME}.h")
        list(APPEND args --header "${dir}/${ARG_NAME}.h")
    endif()
    if(ARG_SIZE)
        _tavelin_font_index("${ARG_SIZE}" unused) # says what is wrong with SIZE at configure time
        list(APPEND args --size ${ARG_SIZE})
        if(ARG_SIZE STREQUAL "12")
            list(APPEND args --cell native) # 12 pixels high on the display, as check measures it
        endif()
    endif()
    if(ARG_PRESET)
        list(APPEND args --preset ${ARG_PRESET})
    endif()
    if(ARG_STRINGS_ONLY)
        list(APPEND args --strings-only)
    endif()
    if(ARG_FALLBACK)
        list(APPEND args --fallback ${ARG_FALLBACK})
    endif()
    if(ARG_FONT_DIR)
        list(APPEND args --font-dir ${ARG_FONT_DIR})
    endif()
    set(sources "")
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(source "${source}" ABSOLUTE)
        list(APPEND sources "${source}")
        list(APPEND args --from "${source}")
    endforeach()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
        COMMAND Tavelin::cli ${args} ${ARG_OPTIONS}
        DEPENDS ${sources} $<TARGET_FILE:Tavelin::cli>
        COMMENT "Glyph table ${ARG_NAME} of ${ARG_TARGET}'s strings"
        VERBATIM)
    target_sources(${ARG_TARGET} PRIVATE ${outputs})
    target_include_directories(${ARG_TARGET} PRIVATE "${dir}")
endfunction()

# tavelin_check_strings(NAME name FILES file... [BOX WxH] [LIMITS file] [WRAP] [SIZE 12|16|24]
#                       [FONT_DIR dir] [TEST])
# Checks that every string of FILES (.po, .json, C/C++ sources) has its characters in the font and fits
# its box: as a step of every build (the target NAME, built by default) that fails the build when a
# string does not fit, or with TEST as a CTest test of that name.
function(tavelin_check_strings)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "WRAP;TEST" "NAME;BOX;LIMITS;SIZE;FONT_DIR" "FILES")
    if(NOT ARG_NAME OR NOT ARG_FILES)
        message(FATAL_ERROR "tavelin_check_strings needs NAME and FILES")
    endif()
    set(args check)
    set(depends "")
    if(ARG_SIZE)
        _tavelin_font_index("${ARG_SIZE}" font)
        list(APPEND args --font ${font})
    endif()
    if(ARG_BOX)
        list(APPEND args --box ${ARG_BOX})
    endif()
    if(ARG_LIMITS)
        get_filename_component(limits "${ARG_LIMITS}" ABSOLUTE)
        list(APPEND args --limits "${limits}")
        list(APPEND depends "${limits}")
    endif()
    if(ARG_WRAP)
        list(APPEND args --wrap)
    endif()
    if(ARG_FONT_DIR)
        list(APPEND args --font-dir ${ARG_FONT_DIR})
    endif()
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(file "${file}" ABSOLUTE)
        list(APPEND args "${file}")
        list(APPEND depends "${file}")
    endforeach()
    if(ARG_TEST)
        add_test(NAME ${ARG_NAME} COMMAND Tavelin::cli ${args})
        return()
    endif()
    # The stamp is written only when the check passes, so a failed check runs again at the next build.
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/tavelin/${ARG_NAME}.checked")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND Tavelin::cli ${args}
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/tavelin"
        COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
        DEPENDS ${depends} $<TARGET_FILE:Tavelin::cli>
        COMMENT "Checking that the strings of ${ARG_NAME} fit their display"
        VERBATIM)
    add_custom_target(${ARG_NAME} ALL DEPENDS "${stamp}")
endfunction()
