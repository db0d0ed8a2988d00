// The scan engine's ASCII answers of ICU's character properties are ICU's.
#include <gtest/gtest.h>

#include "fmtio/char_class.h"

namespace {

TEST(CharClass, AsciiAnswersAreIcus) {
    for (UChar32 c = 0; c < 0x80; ++c) {
        EXPECT_EQ(mbkit::fmtio::is_space(c), u_isspace(c) != 0) << c;
        EXPECT_EQ(mbkit::fmtio::is_digit(c), u_isdigit(c) != 0) << c;
        EXPECT_EQ(mbkit::fmtio::decimal_digit_value(c), u_charDigitValue(c)) << c;
    }
    // Beyond ASCII ICU answers itself.
    EXPECT_TRUE(mbkit::fmtio::is_space(0x3000));
    EXPECT_EQ(mbkit::fmtio::decimal_digit_value(0x0663), 3);
}

}  // namespace
