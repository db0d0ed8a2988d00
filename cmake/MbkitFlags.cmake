# Compiler flags shared by every target of the project.

function(mbkit_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wshadow=local)
    else()
        target_compile_options(${target} PRIVATE -Wshadow-uncaptured-local)
    endif()
    if(MBKIT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(MBKIT_SANITIZE)
    add_compile_options(-fsanitize=${MBKIT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${MBKIT_SANITIZE})
endif()

# Fuzz targets see coverage of the library code too.
if(MBKIT_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MBKIT_COVERAGE)
    add_compile_options(--coverage -O0)
    add_link_options(--coverage)
endif()
