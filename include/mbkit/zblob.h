#ifndef MBKIT_ZBLOB_H
#define MBKIT_ZBLOB_H

/* mbkit: Compressed blobs between memory and file descriptors.

   A blob is an 8-byte header (1F 8C 02 00 and the uncompressed length,
   32-bit little-endian), raw DEFLATE data and the CRC-32 of the data.
   Results: 0 success (also for a source that is not a blob: nothing is
   produced, *out null and *out_len 0); 3005 fewer bytes than the header
   declares; 3006 a damaged stream, a wrong check value or missing input;
   3007 out of memory; 3008 out or out_len null, or no data; 3009 a seek
   or file status failed. Levels 1 to 9; any other value means 6.
   Descriptor 0 means "none" and cannot be a source or sink. A buffer
   handed back through out comes from malloc and is freed by the caller
   with free(), also after 3005 to 3007. Lengths are 32-bit. Thread-safe
   as long as calls share no descriptor or buffer. */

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

/* 1: compresses the rest of the source file (from its current position) into a
   blob written from the start of the sink file. */
MBKIT_API int zblobcompressfd2fd(int level, int src_fd, int dst_fd);
/* 2: decompresses the blob that fills the source file into the sink file at
   its current position. */
MBKIT_API int zblobuncompressfd2fd(int src_fd, int dst_fd);
/* 3: compresses a memory block into a new blob buffer. */
MBKIT_API int zblobcompressmem2mem(int level, const void *data, int len,
                                   void **out, int *out_len);
/* 4: decompresses a blob in memory into a new buffer. */
MBKIT_API int zblobuncompressmem2mem(const void *data, int len,
                                     void **out, int *out_len);
/* 5: compresses the rest of a file into a new blob buffer. */
MBKIT_API int zblobcompressfd2mem(int level, int src_fd,
                                  void **out, int *out_len);
/* 6: decompresses a blob file into a new buffer. */
MBKIT_API int zblobuncompressfd2mem(int src_fd, void **out, int *out_len);
/* 7: compresses a memory block into a blob written from the start of the sink
   file. */
MBKIT_API int zblobcompressmem2fd(int level, const void *data, int len,
                                  int dst_fd);
/* 8: decompresses a blob in memory into the sink file at its current position. */
MBKIT_API int zblobuncompressmem2fd(const void *data, int len, int dst_fd);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_ZBLOB_H */
