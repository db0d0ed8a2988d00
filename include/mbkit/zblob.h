#ifndef MBKIT_ZBLOB_H
#define MBKIT_ZBLOB_H

/* mbkit: Compressed blobs between memory and file descriptors. */

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>
#if !defined(__cplusplus)
#include <stdbool.h>
#endif

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 001 */
MBKIT_API int zblobcompressfd2fd(int level, int src_fd, int dst_fd);
/* 002 */
MBKIT_API int zblobuncompressfd2fd(int src_fd, int dst_fd);
/* 003 */
MBKIT_API int zblobcompressmem2mem(int level, const void *data, int len,
                                   void **out, int *out_len);
/* 004 */
MBKIT_API int zblobuncompressmem2mem(const void *data, int len,
                                     void **out, int *out_len);
/* 005 */
MBKIT_API int zblobcompressfd2mem(int level, int src_fd,
                                  void **out, int *out_len);
/* 006 */
MBKIT_API int zblobuncompressfd2mem(int src_fd, void **out, int *out_len);
/* 007 */
MBKIT_API int zblobcompressmem2fd(int level, const void *data, int len,
                                  int dst_fd);
/* 008 */
MBKIT_API int zblobuncompressmem2fd(const void *data, int len, int dst_fd);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_ZBLOB_H */
