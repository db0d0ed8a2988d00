/* A C99 program using the public headers and the shared library, as an
   outside caller does: every family header compiles as C, and a few calls
   through the exported names work. */
#include <mbkit/mbkit.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
    char out[16];
    char setting[512];
    char folder[MAX_PATH], temp[MAX_PATH];
    HANDLE file;
    unsigned int size = sizeof setting;
    plist *list;
    int slot;
    char **texts;
    char *catalog_text;
    WCHAR wide[] = {0x65E5, 0};
    WCHAR *strings[1];
    mbsetcodeset(65);
    mbconvert("\x82\xA0", 5, out, 65);
    if (strcmp(out, "\xE3\x81\x82") != 0 || mbgetcodeset() != 65 || !mbcanconvert(5, 65)) {
        fputs("conversion through the shared library failed\n", stderr);
        return 1;
    }
    list = plistcreate(4);
    if (list == NULL || plistappend(list, out) < 0 || plistcount(list) != 1) return 1;
    plistdestroy(list, NULL, NULL);
    if (mbkit_entry_point(362) == NULL || mbkit_entry_point(0) != NULL || catnop() != 0) return 1;
    catalog_text = catgetmessage(NULL, 1, 5, "default"); /* no catalog loaded: the default */
    if (catalog_text == NULL || strcmp(catalog_text, "default") != 0) return 1;
    mbkit_LocalFree(catalog_text);
    mbkit_SetLastError(ERROR_ACCESS_DENIED);
    if (mbkit_GetLastError() != ERROR_ACCESS_DENIED || mbkit_CloseHandle(NULL)) return 1;
    if (osTlsAlloc(&slot) < 0 || !osTlsSetValue(slot, out) || osTlsGetValue(slot) != out ||
        !osTlsFree(slot))
        return 1;
    /* A file a POSIX caller creates, opens, closes and removes through the wrappers. */
    if (u8GetTempPath(sizeof folder, folder) == 0 || u8GetTempFileName(folder, "CON", 0, temp) == 0)
        return 1;
    file = u8CreateFile(temp, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE || !mbkit_CloseHandle(file) || mbkit_CloseHandle(file) ||
        mbkit_GetLastError() != ERROR_INVALID_HANDLE || u8remove(temp) != 0)
        return 1;
    strings[0] = wide;
    texts = u8WideCharToMultiByteArray(1, strings, CP_UTF8);
    if (texts == NULL || strcmp(texts[0], "\xE6\x97\xA5") != 0 || texts[1] != NULL) return 1;
    free(texts[0]);
    free(texts);
    if (defrenamestreams(NULL, NULL, NULL, "srv") != 0 || defrenamefile(NULL, "srv") != 0) return 1;
    if (osgethostbyname(NULL, NULL, NULL, 0, &slot) != NULL || oshostaddress(NULL) != NULL)
        return 1;
    if (locfmt_item(2) == NULL || locfmt_item(-1)[0] != '\0') return 1;
    if (!regcfgcreatekey("Consumer") || !regcfgsetstring("Consumer", "Name", "C99") ||
        !regcfggetstring("Consumer", "name", setting) || strcmp(setting, "C99") != 0 ||
        !regcfgversionset("Consumer", "Version", "1.0") ||
        !regcfgversionget("Consumer", "version", setting, (int)sizeof setting) ||
        strcmp(setting, "1.0") != 0 || regcfggetmultistring("Consumer", "Name", setting, &size)) {
        fputs("registry settings through the shared library failed\n", stderr);
        return 1;
    }
    puts("ok");
    return 0;
}
