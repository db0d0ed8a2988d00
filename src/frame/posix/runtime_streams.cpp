// The stdio stream routines of the runtime family: the C library's own.
#include "frame/posix/table_runtime.h"

namespace mbkit::win::posix {

// Forwards stream calls unchanged to the C library on the caller's FILE, so results, errno and the
// stream's end and error flags are the library's own.
std::size_t stream_fread(void *buffer, std::size_t size, std::size_t count, FILE *stream) {
    return std::fread(buffer, size, count, stream);
}
std::size_t stream_fwrite(const void *buffer, std::size_t size, std::size_t count, FILE *stream) {
    return std::fwrite(buffer, size, count, stream);
}
char *stream_fgets(char *buffer, int size, FILE *stream) {
    return std::fgets(buffer, size, stream);
}
int stream_fputs(const char *text, FILE *stream) {
    return std::fputs(text, stream);
}
// A null stream flushes all open output streams, as the C standard defines.
int stream_fflush(FILE *stream) {
    return std::fflush(stream);
}
int stream_fseek(FILE *stream, long offset, int origin) {
    return std::fseek(stream, offset, origin);
}
long stream_ftell(FILE *stream) {
    return std::ftell(stream);
}
int stream_ferror(FILE *stream) {
    return std::ferror(stream);
}
// The stream is gone after this call even if it returns EOF, so it must not be closed again.
int stream_fclose(FILE *stream) {
    return std::fclose(stream);
}

}  // namespace mbkit::win::posix
