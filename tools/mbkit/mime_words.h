// RFC 2047 encoded words in header text, decoded: "=?charset?B?...?=" and
// "=?charset?Q?...?=" in any charset ICU knows (or the tool's names table
// names), adjacent words of one charset joined before they are converted,
// the white space between adjacent words dropped.
#pragma once

#include <string>

namespace mbkit::tool {

struct WordsDecoded {
    std::string text;
    std::string unknown_charset;  // the first charset no converter was found for
    unsigned long replaced = 0;   // bytes of words that did not convert cleanly
};

// Decodes the encoded words of text into the ICU converter target; the text
// around them is passed on as it stands. Words of an unknown charset stay
// as they are.
WordsDecoded decode_encoded_words(const std::string &text, const char *target);

}  // namespace mbkit::tool
