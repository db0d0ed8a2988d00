// Character sources of the scan engine.
//
// The engine reads code points through XForwardCharacterIterator: an ICU
// ForwardCharacterIterator that can also remember a position (setMark), go
// back to it (resetToMark), hand back the character it just read (unget) and
// tell how many bytes it has consumed (getPosition). Two sources exist: one
// over a NUL-terminated UTF-8 string and one over a stdio stream.
//
// Both decode UTF-8 strictly. A malformed sequence reads as kDone: the string
// source ends there; the stream source steps over it, so only that one read
// reports the end.
#pragma once

#include <unicode/chariter.h>

#include <cstdint>
#include <cstdio>
#include <typeinfo>
#include <vector>

namespace mbkit::fmtio {

// "No more input", and what a malformed byte sequence reads as.
inline constexpr UChar32 kDone = icu::ForwardCharacterIterator::DONE;

// Decodes the code point at s[*index] strictly, given `length` bytes in all.
// A byte below 0x80 is itself; a lead byte 0xC0..0xFD starts a sequence read
// by ICU; anything else, or a sequence ICU rejects, gives kDone. *index moves
// past what was decoded (past at least one byte, also on failure).
UChar32 decode_utf8(const uint8_t *s, int32_t *index, int32_t length);

class XForwardCharacterIterator : public icu::ForwardCharacterIterator {
  public:
    // Remembers the current position for resetToMark.
    virtual void setMark() = 0;
    // Returns to the mark; drops a pushed-back character and the length of
    // the last read. Returns 0.
    virtual int32_t resetToMark() = 0;
    // Hands back c. kDone or -1: nothing happens, -1. After a read that
    // advanced the position, steps back over it and returns c (the next read
    // yields the character read before, whatever c is). Otherwise keeps c in
    // the single pushed-back slot and returns c, or -1 when the slot is full.
    virtual int32_t unget(UChar32 c) = 0;
    // Bytes consumed since the source was created.
    virtual int32_t getPosition() const = 0;
};

// Reads a NUL-terminated string of known length. Nothing to release.
class XStringForwardCharacterIterator final : public XForwardCharacterIterator {
  public:
    XStringForwardCharacterIterator(const char *text, std::size_t length);

    bool operator==(const icu::ForwardCharacterIterator &that) const override;
    int32_t hashCode() const override;
    UClassID getDynamicClassID() const override;
    char16_t nextPostInc() override;
    // Inline, so that the engine's loops, which know the source's type
    // (with_source), read ASCII without a call.
    UChar32 next32PostInc() override {
        if (pushed_back_ != 0) {
            UChar32 c = pushed_back_;
            pushed_back_ = 0;
            return c;
        }
        if (current_ < end_ && static_cast<unsigned char>(*current_) < 0x80) {
            last_length_ = 1;
            return static_cast<unsigned char>(*current_++);
        }
        return next_multibyte();
    }
    UBool hasNext() override;
    void setMark() override;
    int32_t resetToMark() override;
    int32_t unget(UChar32 c) override;
    int32_t getPosition() const override;
    virtual bool operator!=(const icu::ForwardCharacterIterator &that) const;

  private:
    // The end, or a sequence that starts with a byte from 0x80 up.
    UChar32 next_multibyte();

    const char *start_;
    const char *current_;
    const char *mark_;
    const char *end_;
    int32_t pushed_back_ = 0;
    int32_t last_length_ = 0;
};

// Reads a stream byte by byte with getc, keeping every byte read in a buffer
// so that setMark/resetToMark and unget work on it. After a lead byte it reads
// ahead only the continuation bytes of that character.
//
// Postcondition of destruction: the stream is positioned right after the
// bytes the scan consumed. Bytes read but not consumed go back with ungetc,
// the last first; if the stream refuses one, it is repositioned with fseek to
// where the source started and the consumed bytes are read again.
class XFILEForwardCharacterIterator final : public XForwardCharacterIterator {
  public:
    explicit XFILEForwardCharacterIterator(std::FILE *stream);
    ~XFILEForwardCharacterIterator() override;
    XFILEForwardCharacterIterator(const XFILEForwardCharacterIterator &) = delete;
    XFILEForwardCharacterIterator &operator=(const XFILEForwardCharacterIterator &) = delete;

    bool operator==(const icu::ForwardCharacterIterator &that) const override;
    int32_t hashCode() const override;
    UClassID getDynamicClassID() const override;
    char16_t nextPostInc() override;
    UChar32 next32PostInc() override;
    UBool hasNext() override;
    void setMark() override;
    int32_t resetToMark() override;
    int32_t unget(UChar32 c) override;
    int32_t getPosition() const override;
    virtual bool operator!=(const icu::ForwardCharacterIterator &that) const;

  private:
    bool read_byte();
    bool fill_character();
    void give_back_unread();

    std::FILE *stream_;
    int32_t mark_ = 0;
    int32_t position_ = 0;
    int32_t pushed_back_ = 0;
    int32_t last_length_ = 0;
    std::vector<uint8_t> buffer_;
    long long start_offset_;
};

// Calls f with the source as its own type when it is the string source, so
// that f's reads are not virtual calls, and as the base class otherwise.
template <typename F>
decltype(auto) with_source(XForwardCharacterIterator &src, F &&f) {
    if (typeid(src) == typeid(XStringForwardCharacterIterator))
        return f(static_cast<XStringForwardCharacterIterator &>(src));
    return f(src);
}

}  // namespace mbkit::fmtio
