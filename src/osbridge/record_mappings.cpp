// Record mappings between narrow and wide records.
#include "osbridge/record_mappings.h"

#include <cstring>

#include "osbridge/utf16_text.h"

namespace mbkit::osbridge {

bool find_record_back(const WIN32_FIND_DATAW &wide, WIN32_FIND_DATAA &narrow) {
    narrow.dwFileAttributes = wide.dwFileAttributes;
    narrow.ftCreationTime = wide.ftCreationTime;
    narrow.ftLastAccessTime = wide.ftLastAccessTime;
    narrow.ftLastWriteTime = wide.ftLastWriteTime;
    narrow.nFileSizeHigh = wide.nFileSizeHigh;
    narrow.nFileSizeLow = wide.nFileSizeLow;
    narrow.dwReserved0 = wide.dwReserved0;
    narrow.dwReserved1 = wide.dwReserved1;
    // The wide routine stores its names terminated within their fields; a
    // copy with a forced terminator keeps a faulty one from reading on.
    WCHAR name[MAX_PATH + 1], short_name[14 + 1];
    std::memcpy(name, wide.cFileName, sizeof wide.cFileName);
    std::memcpy(short_name, wide.cAlternateFileName, sizeof wide.cAlternateFileName);
    name[MAX_PATH] = 0;
    short_name[14] = 0;
    utf16ToUtf8(short_name, narrow.cAlternateFileName, sizeof narrow.cAlternateFileName);
    return utf16ToUtf8(name, narrow.cFileName, sizeof narrow.cFileName) != 0;
}

void prepare_version_record(const OSVERSIONINFOA &narrow, OSVERSIONINFOEXW &wide) {
    wide = OSVERSIONINFOEXW{};
    wide.dwOSVersionInfoSize = narrow.dwOSVersionInfoSize == sizeof(OSVERSIONINFOA)
                                   ? sizeof(OSVERSIONINFOW)
                                   : sizeof(OSVERSIONINFOEXW);
}

bool version_record_back(const OSVERSIONINFOEXW &wide, OSVERSIONINFOA &narrow) {
    narrow.dwMajorVersion = wide.dwMajorVersion;
    narrow.dwMinorVersion = wide.dwMinorVersion;
    narrow.dwBuildNumber = wide.dwBuildNumber;
    narrow.dwPlatformId = wide.dwPlatformId;
    if (wide.dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW) &&
        narrow.dwOSVersionInfoSize >= sizeof(OSVERSIONINFOEXA)) {
        auto &extended = reinterpret_cast<OSVERSIONINFOEXA &>(narrow);
        extended.wServicePackMajor = wide.wServicePackMajor;
        extended.wServicePackMinor = wide.wServicePackMinor;
        extended.wSuiteMask = wide.wSuiteMask;
        extended.wProductType = wide.wProductType;
        extended.wReserved = wide.wReserved;
    }
    WCHAR text[128 + 1];
    std::memcpy(text, wide.szCSDVersion, sizeof wide.szCSDVersion);
    text[128] = 0;
    return utf16ToUtf8(text, narrow.szCSDVersion, sizeof narrow.szCSDVersion) != 0;
}

bool font_record_back(const LOGFONTW &wide, LOGFONTA &narrow) {
    narrow.lfHeight = wide.lfHeight;
    narrow.lfWidth = wide.lfWidth;
    narrow.lfEscapement = wide.lfEscapement;
    narrow.lfOrientation = wide.lfOrientation;
    narrow.lfWeight = wide.lfWeight;
    narrow.lfItalic = wide.lfItalic;
    narrow.lfUnderline = wide.lfUnderline;
    narrow.lfStrikeOut = wide.lfStrikeOut;
    narrow.lfCharSet = wide.lfCharSet;
    narrow.lfOutPrecision = wide.lfOutPrecision;
    narrow.lfClipPrecision = wide.lfClipPrecision;
    narrow.lfQuality = wide.lfQuality;
    narrow.lfPitchAndFamily = wide.lfPitchAndFamily;
    WCHAR face[LF_FACESIZE + 1];
    std::memcpy(face, wide.lfFaceName, sizeof wide.lfFaceName);
    face[LF_FACESIZE] = 0;
    return utf16ToUtf8(face, narrow.lfFaceName, sizeof narrow.lfFaceName) != 0;
}

void startup_record_in(const STARTUPINFOA &narrow, STARTUPINFOW &wide, StartupTexts &texts) {
    wide = STARTUPINFOW{};
    wide.cb = narrow.cb;
    wide.dwX = narrow.dwX;
    wide.dwY = narrow.dwY;
    wide.dwXSize = narrow.dwXSize;
    wide.dwYSize = narrow.dwYSize;
    wide.dwXCountChars = narrow.dwXCountChars;
    wide.dwYCountChars = narrow.dwYCountChars;
    wide.dwFillAttribute = narrow.dwFillAttribute;
    wide.dwFlags = narrow.dwFlags;
    wide.wShowWindow = narrow.wShowWindow;
    wide.cbReserved2 = narrow.cbReserved2;
    wide.lpReserved2 = narrow.lpReserved2;
    wide.hStdInput = narrow.hStdInput;
    wide.hStdOutput = narrow.hStdOutput;
    wide.hStdError = narrow.hStdError;
    wide.lpReserved = copy_or_null(texts.reserved, narrow.lpReserved);
    wide.lpDesktop = copy_or_null(texts.desktop, narrow.lpDesktop);
    wide.lpTitle = copy_or_null(texts.title, narrow.lpTitle);
}

}  // namespace mbkit::osbridge
