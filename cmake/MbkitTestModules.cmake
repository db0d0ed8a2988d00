# Windows resource-only test modules (message and string tables), built from
# tests/fixtures/modules with binutils-mingw-w64: windmc compiles a .mc file
# into message tables and a .rc script, windres compiles that into a COFF
# object (pe-i386 for PE32 images), and ld links a DLL without code.
#
# Sets MBKIT_TEST_MODULES_DIR and MBKIT_HAVE_TEST_MODULES; the target
# mbkit_test_modules builds the modules. Without the tools the module tests
# are skipped, except under CI=true, where a missing tool fails the build.

set(MBKIT_TEST_MODULES_DIR ${CMAKE_CURRENT_BINARY_DIR}/modules)
set(_mbkit_modules_src ${PROJECT_SOURCE_DIR}/tests/fixtures/modules)

find_program(MBKIT_WINDMC x86_64-w64-mingw32-windmc)
find_program(MBKIT_WINDRES x86_64-w64-mingw32-windres)
find_program(MBKIT_PE_LD x86_64-w64-mingw32-ld)
find_program(MBKIT_CPP cpp)

if(MBKIT_WINDMC AND MBKIT_WINDRES AND MBKIT_PE_LD AND MBKIT_CPP)
    set(MBKIT_HAVE_TEST_MODULES 1)
elseif("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "binutils-mingw-w64-x86-64 (windmc, windres, ld) and cpp are needed for "
                        "the test modules; run scripts/bootstrap")
else()
    set(MBKIT_HAVE_TEST_MODULES 0)
    message(STATUS "mingw binutils not found: the resource-module tests are skipped")
endif()

add_custom_target(mbkit_test_modules)

# mbkit_test_module(NAME <dll> MC <file.mc> ENTRIES UNICODE|ANSI FORMAT PE32|PE32PLUS
#                   [STRINGS <file.rc>])
function(mbkit_test_module)
    cmake_parse_arguments(M "" "NAME;MC;ENTRIES;FORMAT;STRINGS" "" ${ARGN})
    get_filename_component(stem ${M_NAME} NAME_WE)
    set(work ${MBKIT_TEST_MODULES_DIR}/${stem}.d)
    file(MAKE_DIRECTORY ${work})
    get_filename_component(mc_stem ${M_MC} NAME_WE)
    if(M_ENTRIES STREQUAL "UNICODE")
        set(out_flag -U)
    else()
        set(out_flag -A)
    endif()
    if(M_FORMAT STREQUAL "PE32")
        set(rc_target --target=pe-i386)
        set(ld_args -m i386pe -T ${_mbkit_modules_src}/pe32.ld)
    else()
        set(rc_target --target=pe-x86-64)
        set(ld_args -m i386pep)
    endif()
    set(sources ${_mbkit_modules_src}/${M_MC} ${_mbkit_modules_src}/pe32.ld)
    if(M_STRINGS)
        set(rc_input ${_mbkit_modules_src}/${M_STRINGS})
        list(APPEND sources ${rc_input})
    else()
        set(rc_input ${work}/${mc_stem}.rc)  # written by windmc
    endif()
    add_custom_command(
        OUTPUT ${MBKIT_TEST_MODULES_DIR}/${M_NAME}
        COMMAND ${MBKIT_WINDMC} -a -C 65001 ${out_flag} -b -r ${work} -h ${work}
                ${_mbkit_modules_src}/${M_MC}
        COMMAND ${CMAKE_COMMAND} -E copy ${work}/${mc_stem}.rc ${work}/messages_table.rc
        COMMAND ${MBKIT_WINDRES} --preprocessor=${MBKIT_CPP} --preprocessor-arg=-xc
                -c 65001 ${rc_target} -I ${work}
                -i ${rc_input} -o ${work}/resources.o
        COMMAND ${MBKIT_PE_LD} ${ld_args} --dll -e 0 -o ${MBKIT_TEST_MODULES_DIR}/${M_NAME}
                ${work}/resources.o
        WORKING_DIRECTORY ${work}
        DEPENDS ${sources}
        COMMENT "Building test module ${M_NAME}"
        VERBATIM)
    add_custom_target(mbkit_test_module_${stem} DEPENDS ${MBKIT_TEST_MODULES_DIR}/${M_NAME})
    add_dependencies(mbkit_test_modules mbkit_test_module_${stem})
endfunction()

if(MBKIT_HAVE_TEST_MODULES)
    file(MAKE_DIRECTORY ${MBKIT_TEST_MODULES_DIR})
    mbkit_test_module(NAME messages64.dll MC messages.mc ENTRIES UNICODE FORMAT PE32PLUS
                      STRINGS strings.rc)
    mbkit_test_module(NAME messages32.dll MC messages_ansi.mc ENTRIES ANSI FORMAT PE32
                      STRINGS strings.rc)
    mbkit_test_module(NAME catalog64.dll MC catalog.mc ENTRIES UNICODE FORMAT PE32PLUS)
    mbkit_test_module(NAME catalog32.dll MC catalog.mc ENTRIES ANSI FORMAT PE32)
endif()
