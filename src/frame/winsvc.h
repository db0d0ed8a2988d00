// The seam to the Windows services the library relies on.
//
// Library code calls these services by their Windows names and meanings,
// always through one table of function pointers, win::services(). The table
// is split into families, each declared in its own header (winsvc_*.h) with
// the inline wrappers that carry the Windows names. On POSIX the table starts
// out pointing at the layer in frame/posix/ (one table file per family); on
// Windows it would point at the real services. Tests replace single entries
// with fakes (win::ScopedService) or the whole table (the recording fake in
// tests/support) and observe the calls.
#pragma once

#include "frame/winsvc_files.h"
#include "frame/winsvc_hosts.h"
#include "frame/winsvc_language.h"
#include "frame/winsvc_locale.h"
#include "frame/winsvc_modules.h"
#include "frame/winsvc_process.h"
#include "frame/winsvc_profile.h"
#include "frame/winsvc_registry.h"
#include "frame/winsvc_runtime.h"
#include "frame/winsvc_sync_memory.h"
#include "frame/winsvc_unsupported.h"

namespace mbkit::win {

// The whole table: one base per family, in this order.
struct Services : LanguageFamily,
                  SyncMemoryFamily,
                  RuntimeFamily,
                  FilesFamily,
                  ModulesFamily,
                  LocaleFamily,
                  RegistryFamily,
                  ProfileFamily,
                  ProcessFamily,
                  HostsFamily,
                  UnsupportedFamily {};

// The active table. Library code reads it on every call; the accessors are
// inline so that a service costs one indirect call.
extern Services g_active_services;
inline Services &services() {
    return g_active_services;
}
inline LanguageFamily &language_family() {
    return g_active_services;
}
inline SyncMemoryFamily &sync_memory_family() {
    return g_active_services;
}
inline RuntimeFamily &runtime_family() {
    return g_active_services;
}
inline FilesFamily &files_family() {
    return g_active_services;
}
inline ModulesFamily &modules_family() {
    return g_active_services;
}
inline LocaleFamily &locale_family() {
    return g_active_services;
}
inline RegistryFamily &registry_family() {
    return g_active_services;
}
inline ProfileFamily &profile_family() {
    return g_active_services;
}
inline ProcessFamily &process_family() {
    return g_active_services;
}
inline HostsFamily &hosts_family() {
    return g_active_services;
}
inline UnsupportedFamily &unsupported_family() {
    return g_active_services;
}

// The table as the platform layer provides it.
const Services &platform_services();

// Replaces one entry of the active table for the lifetime of the object.
// Test use only; not thread-safe against concurrent library calls.
template <typename Fn>
class ScopedService {
  public:
    ScopedService(Fn Services::*member, Fn fake) : member_(member), saved_(services().*member) {
        services().*member_ = fake;
    }
    ~ScopedService() { services().*member_ = saved_; }
    ScopedService(const ScopedService &) = delete;
    ScopedService &operator=(const ScopedService &) = delete;

  private:
    Fn Services::*member_;
    Fn saved_;
};

// Members belong to the family bases: ScopedService(&Services::GetACP, fake).
template <typename Family, typename Fn>
ScopedService(Fn Family::*, Fn) -> ScopedService<Fn>;

// Replaces the whole active table for the lifetime of the object and puts
// the previous one back afterwards. Test use only.
class ScopedServicesTable {
  public:
    explicit ScopedServicesTable(const Services &table) : saved_(services()) { services() = table; }
    ~ScopedServicesTable() { services() = saved_; }
    ScopedServicesTable(const ScopedServicesTable &) = delete;
    ScopedServicesTable &operator=(const ScopedServicesTable &) = delete;

  private:
    Services saved_;
};

}  // namespace mbkit::win
