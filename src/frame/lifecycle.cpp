// Load and unload of the module.
//
// On ELF platforms the attach and detach steps run from a constructor and
// destructor pair of the shared object (and of a program that links the
// static library whole); on Windows from DllMain. Loading cannot fail.
#include <cstdlib>

#include "frame/state.h"
#include "frame/winsvc.h"

namespace mbkit::frame {

void process_attach() {
    win::InitializeCriticalSection(&g_catalog_lock);
    win::InitializeCriticalSection(&g_datefmt_lock);
}

// The date-format lock, the process collator and ICU's default converter
// name stay until the process ends: other modules' destructors may still
// call in after this one has run.
void process_detach() {
    win::DeleteCriticalSection(&g_catalog_lock);
    std::free(g_datefmt_table);
    g_datefmt_table = nullptr;
}

}  // namespace mbkit::frame

#if defined(_WIN32)
#include <windows.h>
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) mbkit::frame::process_attach();
    if (reason == DLL_PROCESS_DETACH) mbkit::frame::process_detach();
    return TRUE;
}
#else
namespace {
__attribute__((constructor)) void mbkit_module_attach() {
    mbkit::frame::process_attach();
}
__attribute__((destructor)) void mbkit_module_detach() {
    mbkit::frame::process_detach();
}
}  // namespace
#endif
