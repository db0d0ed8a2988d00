// The seam's default table: every family's POSIX table, in the order of the
// bases of Services.
#include "frame/posix/posix_layer.h"

namespace mbkit::win {

namespace {

constexpr Services kPosixServices = {
    posix::kLanguage, posix::kSyncMemory, posix::kRuntime,     posix::kFiles,
    posix::kModules,  posix::kLocale,     posix::kRegistry,    posix::kProfile,
    posix::kProcess,  posix::kHosts,      posix::kUnsupported,
};

}  // namespace

// Constant-initialised, so it is usable from the load step and from other
// translation units' static initialisers.
constinit Services g_active_services = kPosixServices;

const Services &platform_services() {
    return kPosixServices;
}

}  // namespace mbkit::win
