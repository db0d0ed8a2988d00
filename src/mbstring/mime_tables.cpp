// Mail codesets, codeset families for mail and transfer encodings.
#include "mbkit/codeset.h"
#include "mbkit/mime.h"
#include "mbstring/mime.h"

namespace mbkit::mime {

namespace {

constexpr int kIso2022Jp = 3, kIso2022Cn = 41, kIso2022Kr = 42, kEucKr = 13;

}  // namespace

// The charset names of the Chinese and Korean mail codesets name the ISO-2022
// mail forms, so the text is converted into those; EUC-KR, EUC-JP and
// Shift_JIS, which have no name of their own in the general table, are sent
// under their registered names.
MailForm mail_form(int mail_codeset) {
    switch (mail_codeset) {
        case 7:
        case 8:
        case 9:
        case 10:
            return {"iso-2022-cn", kIso2022Cn};
        case 11:
        case 12:
            return {"iso-2022-kr", kIso2022Kr};
        case kEucKr:
            return {"euc-kr", kEucKr};
        // Japanese mail goes out as ISO-2022-JP (mbmailcodeset); a caller that
        // asks for EUC-JP or Shift_JIS words gets them under their own names.
        case 4:
            return {"euc-jp", 4};
        case 5:
            return {"shift_jis", 5};
        default:
            return {mbmimecharset(mail_codeset), mail_codeset};
    }
}

}  // namespace mbkit::mime

extern "C" MBKIT_API int mbmailcodeset(int codeset) {
    switch (codeset) {
        case 3:
        case 4:
        case 5:
        case 6:
            return 3;
        case 14:
        case 23:
            return 14;
        case 17:
        case 24:
            return 17;
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 15:
        case 16:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 40:
        case 65:
            return codeset;
        default:
            return 0;
    }
}

extern "C" MBKIT_API int mbmimesibling(int first, int second) {
    struct Family {
        int count;
        int ids[3];
    };
    static constexpr Family kFamilies[] = {
        {2, {4, 5}}, {2, {7, 10}}, {2, {8, 9}}, {3, {11, 12, 13}}, {2, {17, 24}},
    };
    if (first == 0) return 0;
    auto has = [](const Family &f, int id) {
        for (int i = 0; i < f.count; ++i)
            if (f.ids[i] == id) return true;
        return false;
    };
    for (const Family &f : kFamilies)
        if (has(f, first) && has(f, second)) return second;
    return first;
}

extern "C" MBKIT_API const char *mbmimetransfer(int codeset) {
    return codeset == mbkit::mime::kIso2022Jp ? "7bit" : "8bit";
}
