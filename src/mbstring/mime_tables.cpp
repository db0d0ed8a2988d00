// Mail codesets, codeset families for mail and transfer encodings.
#include "mbkit/codeset.h"
#include "mbkit/mime.h"
#include "mbstring/mime.h"

namespace mbkit::mime {

// The charset names of the Chinese and Korean mail codesets name the ISO-2022
// mail forms, so the text is converted into those; EUC-KR, EUC-JP and
// Shift_JIS, which have no name of their own in the general table, are sent
// under their registered names.
MailForm mail_form(int mail_codeset) {
    switch (mail_codeset) {
        case MBKIT_CS_GB2312:
        case MBKIT_CS_EUC_CN:
        case MBKIT_CS_BIG5:
        case MBKIT_CS_EUC_TW:
            return {"iso-2022-cn", MBKIT_CS_ISO_2022_CN};
        case MBKIT_CS_KOREAN_UNIFIED:
        case MBKIT_CS_KOREAN_COMBINED:
            return {"iso-2022-kr", MBKIT_CS_ISO_2022_KR};
        case MBKIT_CS_EUC_KR:
            return {"euc-kr", MBKIT_CS_EUC_KR};
        // Japanese mail goes out as ISO-2022-JP (mbmailcodeset); a caller that
        // asks for EUC-JP or Shift_JIS words gets them under their own names.
        case MBKIT_CS_EUC_JP:
            return {"euc-jp", MBKIT_CS_EUC_JP};
        case MBKIT_CS_SHIFT_JIS:
            return {"shift_jis", MBKIT_CS_SHIFT_JIS};
        default:
            return {mbmimecharset(mail_codeset), mail_codeset};
    }
}

}  // namespace mbkit::mime

extern "C" MBKIT_API int mbmailcodeset(int codeset) {
    switch (codeset) {
        case MBKIT_CS_ISO_2022_JP:
        case MBKIT_CS_EUC_JP:
        case MBKIT_CS_SHIFT_JIS:
        case MBKIT_CS_JAPANESE_UNDECIDED:
            return MBKIT_CS_ISO_2022_JP;
        case MBKIT_CS_ISO_8859_2:
        case MBKIT_CS_WINDOWS_1250:
            return MBKIT_CS_ISO_8859_2;
        case MBKIT_CS_ISO_8859_5:
        case MBKIT_CS_WINDOWS_1251:
            return MBKIT_CS_ISO_8859_5;
        case MBKIT_CS_GB2312:
        case MBKIT_CS_EUC_CN:
        case MBKIT_CS_BIG5:
        case MBKIT_CS_EUC_TW:
        case MBKIT_CS_KOREAN_UNIFIED:
        case MBKIT_CS_KOREAN_COMBINED:
        case MBKIT_CS_EUC_KR:
        case MBKIT_CS_ISO_8859_3:
        case MBKIT_CS_ISO_8859_4:
        case MBKIT_CS_ISO_8859_6:
        case MBKIT_CS_ISO_8859_7:
        case MBKIT_CS_ISO_8859_8:
        case MBKIT_CS_ISO_8859_9:
        case MBKIT_CS_ISO_8859_10:
        case MBKIT_CS_WINDOWS_1253:
        case MBKIT_CS_WINDOWS_1254:
        case MBKIT_CS_WINDOWS_1255:
        case MBKIT_CS_WINDOWS_1256:
        case MBKIT_CS_WINDOWS_1257:
        case MBKIT_CS_WINDOWS_1258:
        case MBKIT_CS_ISO_8859_11:
        case MBKIT_CS_WINDOWS_874:
        case MBKIT_CS_UTF8:
            return codeset;
        default:
            return MBKIT_CS_WINDOWS_1252;
    }
}

extern "C" MBKIT_API int mbmimesibling(int first, int second) {
    struct Family {
        int count;
        int ids[3];
    };
    static constexpr Family kFamilies[] = {
        {2, {MBKIT_CS_EUC_JP, MBKIT_CS_SHIFT_JIS}},
        {2, {MBKIT_CS_GB2312, MBKIT_CS_EUC_TW}},
        {2, {MBKIT_CS_EUC_CN, MBKIT_CS_BIG5}},
        {3, {MBKIT_CS_KOREAN_UNIFIED, MBKIT_CS_KOREAN_COMBINED, MBKIT_CS_EUC_KR}},
        {2, {MBKIT_CS_ISO_8859_5, MBKIT_CS_WINDOWS_1251}},
    };
    if (first == MBKIT_CS_WINDOWS_1252) return MBKIT_CS_WINDOWS_1252;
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
    return codeset == MBKIT_CS_ISO_2022_JP ? "7bit" : "8bit";
}
