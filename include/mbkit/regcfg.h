#ifndef MBKIT_REGCFG_H
#define MBKIT_REGCFG_H

/* mbkit: Registry settings of the product, below HKEY_LOCAL_MACHINE. */

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 101 */
MBKIT_API int regcfggetstring(const char *subkey, const char *name,
                              char *out);
/* 102 */
MBKIT_API int regcfggetmultistring(const char *subkey, const char *name,
                                   char *out, unsigned int *size);
/* 103 */
MBKIT_API int regcfgsetstring(const char *subkey, const char *name,
                              const char *text);
/* 104 */
MBKIT_API int regcfgcreatekey(const char *subkey);
/* 105 */
MBKIT_API int regcfgversionget(const char *product, const char *name,
                               char *out, int size);
/* 106 */
MBKIT_API int regcfgversionset(const char *product, const char *name,
                               const char *text);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_REGCFG_H */
