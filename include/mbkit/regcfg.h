#ifndef MBKIT_REGCFG_H
#define MBKIT_REGCFG_H

/* mbkit: Registry settings of the product, below HKEY_LOCAL_MACHINE. */

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 101: reads a REG_SZ value of the server key. Returns: int: 1 found, 0 not. */
MBKIT_API int regcfggetstring(const char *subkey, const char *name,
                              char *out);
/* 102: reads a REG_MULTI_SZ value of the server key. Returns: int: 1 read, 0
   not. */
MBKIT_API int regcfggetmultistring(const char *subkey, const char *name,
                                   char *out, unsigned int *size);
/* 103: writes a REG_SZ value into an existing server key. Returns: int: 1
   written, 0 not. */
MBKIT_API int regcfgsetstring(const char *subkey, const char *name,
                              const char *text);
/* 104: creates the server key (or its subkey) if missing. Returns: int: 1 key
   exists now, 0 not. */
MBKIT_API int regcfgcreatekey(const char *subkey);
/* 105: reads a value of the product's version key, any type. Returns: int: 1
   read, 0 not. */
MBKIT_API int regcfgversionget(const char *product, const char *name,
                               char *out, int size);
/* 106: creates the version key if missing and writes a REG_SZ value. Returns:
   int: 1 written, 0 not. */
MBKIT_API int regcfgversionset(const char *product, const char *name,
                               const char *text);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_REGCFG_H */
