// Keeps fork() out of the registry store's calls. SQLite keeps per-process
// state about each open file and the locks its connections hold; a child
// forked while another thread of the parent is inside a call inherits that
// state with locks the child does not hold, and its own calls then wait for
// them until they time out, or for ever. Each connection is therefore opened
// and closed inside a counted hold, and fork() (through pthread_atfork)
// waits for the holds in progress to end while new ones wait for it. The
// hold covers the whole of every registry call (handle lookups and code-page
// conversions take locks of their own too), and a connection takes another
// inside it.
// posix_spawn does not run these handlers and never waits.
#pragma once

namespace mbkit::win::posix::reg {

// A hold for the life of one registry call or connection. Holds nest: one
// taken inside a hold of the same thread is granted even while a fork()
// waits.
class ForkGuard {
  public:
    ForkGuard();
    ~ForkGuard();
    ForkGuard(const ForkGuard &) = delete;
    ForkGuard &operator=(const ForkGuard &) = delete;
};

}  // namespace mbkit::win::posix::reg
