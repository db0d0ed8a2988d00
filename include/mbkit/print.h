#ifndef MBKIT_PRINT_H
#define MBKIT_PRINT_H

/* mbkit: printf-style formatting over UTF-8.

   Each call reads utf8 mode afresh: on, strings and the format are UTF-8
   and widths and precisions count characters; off, the runtime's own
   formatting rules apply. Numbers are formatted through ICU. Thread-safe
   apart from the process-wide switches. */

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

/* 804: collects its arguments and calls u8vprintf. Returns: bytes written. */
MBKIT_API int u8printf(const char *format, ...);
/* 805: utf8 mode off: vprintf; on: engine with fmt_stream_sink on the
   runtime's standard output stream. Returns: bytes written. */
MBKIT_API int u8vprintf(const char *format, va_list ap);
/* 809: collects its arguments and calls u8vfprintf. Returns: bytes written. */
MBKIT_API int u8fprintf(FILE *stream, const char *format, ...);
/* 810: off: vfprintf; on: engine with fmt_stream_sink on the stream. Returns:
   bytes written. */
MBKIT_API int u8vfprintf(FILE *stream, const char *format, va_list ap);
/* 811: collects its arguments and calls u8vsprintf. Returns: length. */
MBKIT_API int u8sprintf(char *buffer, const char *format, ...);
/* 812: collects its arguments and calls u8_vsnprintf. */
MBKIT_API int u8_snprintf(char *buffer, size_t size, const char *format, ...);
/* 813: off: vsprintf; on: engine with fmt_buffer_sink, capacity 4294967295;
   then a NUL at buffer[result], or at buffer[0] when the result is negative.
   Returns: length. */
MBKIT_API int u8vsprintf(char *buffer, const char *format, va_list ap);
/* 814: off: _vsnprintf with buffer, size, format and va unchanged; on: size 0
   gives -1 at once; otherwise engine with fmt_buffer_sink, capacity size; NUL
   after the stored text when that position lies inside the buffer; returns the
   full length of the formatted output, also when it was cut. */
MBKIT_API int u8_vsnprintf(char *buffer, size_t size, const char *format,
                           va_list ap);
/* 815: as u8_vsnprintf, but in utf8 mode returns -1 when the full length is
   not below size. */
MBKIT_API int u8_vsnprintf_fit(char *buffer, size_t size, const char *format,
                               va_list ap);
/* 816: collects its arguments and calls u8_vsnprintf_fit. */
MBKIT_API int u8_snprintf_fit(char *buffer, size_t size, const char *format,
                              ...);
/* 823: collects its arguments and calls u8vsnprintf. */
MBKIT_API int u8snprintf(char *buffer, size_t size, const char *format, ...);
/* 824: size above 2147483646 gives -1 at once. Off: size 0 gives -1, else
   _vsnprintf with buffer, size - 1, format and va. On: engine with
   fmt_buffer_sink, capacity size - 1 (0 when size is 0). Then in both modes: a
   result r with 0 <= r < size gets a NUL at buffer[r]; otherwise, when size is
   not 0, buffer[size - 1] becomes NUL. Returns r. */
MBKIT_API int u8vsnprintf(char *buffer, size_t size, const char *format,
                          va_list ap);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_PRINT_H */
