// mbkit.hpp compiles as C++17, as its header says; built only.
#include <mbkit/mbkit.h>
#include <mbkit/mbkit.hpp>

std::string mbkit_cpp17_header_check(std::string_view text) {
    return mbkit::convert(text, mbkit::Codeset::ShiftJis, mbkit::Codeset::Utf8);
}
