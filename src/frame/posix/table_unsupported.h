// POSIX table of the services without a POSIX counterpart: each fails with
// ERROR_CALL_NOT_IMPLEMENTED and its routine's failure value.
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

inline constexpr UnsupportedFamily kUnsupported = {
    .OpenEventA = unimplemented<decltype(UnsupportedFamily::OpenEventA)>,
    .OpenEventW = unimplemented<decltype(UnsupportedFamily::OpenEventW)>,
    .CreateEventA = unimplemented<decltype(UnsupportedFamily::CreateEventA)>,
    .CreateEventW = unimplemented<decltype(UnsupportedFamily::CreateEventW)>,
    .CreateNamedPipeA =
        unimplemented<decltype(UnsupportedFamily::CreateNamedPipeA), Failure::InvalidHandle>,
    .CreateNamedPipeW =
        unimplemented<decltype(UnsupportedFamily::CreateNamedPipeW), Failure::InvalidHandle>,
    .WaitNamedPipeA = unimplemented<decltype(UnsupportedFamily::WaitNamedPipeA)>,
    .WaitNamedPipeW = unimplemented<decltype(UnsupportedFamily::WaitNamedPipeW)>,
    .CreateSemaphoreA = unimplemented<decltype(UnsupportedFamily::CreateSemaphoreA)>,
    .CreateSemaphoreW = unimplemented<decltype(UnsupportedFamily::CreateSemaphoreW)>,
    .OpenFileMappingA = unimplemented<decltype(UnsupportedFamily::OpenFileMappingA)>,
    .OpenFileMappingW = unimplemented<decltype(UnsupportedFamily::OpenFileMappingW)>,
    .CreateFileMappingA = unimplemented<decltype(UnsupportedFamily::CreateFileMappingA)>,
    .CreateFileMappingW = unimplemented<decltype(UnsupportedFamily::CreateFileMappingW)>,
    .CreateDCA = unimplemented<decltype(UnsupportedFamily::CreateDCA)>,
    .CreateDCW = unimplemented<decltype(UnsupportedFamily::CreateDCW)>,
    .GetObjectA = unimplemented<decltype(UnsupportedFamily::GetObjectA)>,
    .GetObjectW = unimplemented<decltype(UnsupportedFamily::GetObjectW)>,
    .ReportEventA = unimplemented<decltype(UnsupportedFamily::ReportEventA)>,
    .ReportEventW = unimplemented<decltype(UnsupportedFamily::ReportEventW)>,
    .RegisterEventSourceA = unimplemented<decltype(UnsupportedFamily::RegisterEventSourceA)>,
    .RegisterEventSourceW = unimplemented<decltype(UnsupportedFamily::RegisterEventSourceW)>,
    .OpenEventLogA = unimplemented<decltype(UnsupportedFamily::OpenEventLogA)>,
    .OpenEventLogW = unimplemented<decltype(UnsupportedFamily::OpenEventLogW)>,
    .OpenSCManagerA = unimplemented<decltype(UnsupportedFamily::OpenSCManagerA)>,
    .OpenSCManagerW = unimplemented<decltype(UnsupportedFamily::OpenSCManagerW)>,
    .OpenServiceA = unimplemented<decltype(UnsupportedFamily::OpenServiceA)>,
    .OpenServiceW = unimplemented<decltype(UnsupportedFamily::OpenServiceW)>,
    .ChangeServiceConfigA = unimplemented<decltype(UnsupportedFamily::ChangeServiceConfigA)>,
    .ChangeServiceConfigW = unimplemented<decltype(UnsupportedFamily::ChangeServiceConfigW)>,
    .CreateServiceA = unimplemented<decltype(UnsupportedFamily::CreateServiceA)>,
    .CreateServiceW = unimplemented<decltype(UnsupportedFamily::CreateServiceW)>,
    .RegisterServiceCtrlHandlerA =
        unimplemented<decltype(UnsupportedFamily::RegisterServiceCtrlHandlerA)>,
    .RegisterServiceCtrlHandlerW =
        unimplemented<decltype(UnsupportedFamily::RegisterServiceCtrlHandlerW)>,
    .QueryServiceConfigA = unimplemented<decltype(UnsupportedFamily::QueryServiceConfigA)>,
    .QueryServiceConfigW = unimplemented<decltype(UnsupportedFamily::QueryServiceConfigW)>,
    .LogonUserA = unimplemented<decltype(UnsupportedFamily::LogonUserA)>,
    .LogonUserW = unimplemented<decltype(UnsupportedFamily::LogonUserW)>,
};

}  // namespace mbkit::win::posix
