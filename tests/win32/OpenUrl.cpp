// Takes the path it is given for its own, as the loader tells it to GetModuleFileNameW, and
// writes the program folder that the About window's home-page button would use; then opens the
// address, if one is given, as the button does. The tests give it paths longer than MAX_PATH,
// which Wine cannot start a program from.
#include <windows.h>
#include <winternl.h>

#include <string>

#include "HomePageOpener.h"
#include "WideText.h"

namespace {

// Points the loader's record of this program at `path`, which outlives every use of it.
bool PretendProgramPath(std::wstring& path) {
    PROCESS_BASIC_INFORMATION process{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                  sizeof process, nullptr) != 0)
        return false;
    PEB_LDR_DATA* loader = process.PebBaseAddress->Ldr;
    const HMODULE self = GetModuleHandleW(nullptr);
    LIST_ENTRY* modules = &loader->InMemoryOrderModuleList;
    for (LIST_ENTRY* link = modules->Flink; link != modules; link = link->Flink) {
        auto* entry = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
        if (entry->DllBase != self) continue;
        entry->FullDllName.Buffer = path.data();
        entry->FullDllName.Length = static_cast<USHORT>(path.size() * sizeof(wchar_t));
        entry->FullDllName.MaximumLength =
            static_cast<USHORT>(entry->FullDllName.Length + sizeof(wchar_t));
        break;
    }
    std::wstring told(32768, L'\0');
    told.resize(GetModuleFileNameW(nullptr, told.data(), static_cast<DWORD>(told.size())));
    return told == path;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using quorvane::HomePageOpener;
    using quorvane::WideText;
    if (argc < 2 || argc > 3) return 2;
    static std::wstring pretended = argv[1];
    if (!PretendProgramPath(pretended)) return 3;
    const std::string folder = WideText::ToUtf8(HomePageOpener::ProgramFolder()) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), folder.data(), static_cast<DWORD>(folder.size()),
              &written, nullptr);
    if (argc == 3) HomePageOpener().Open(nullptr, WideText::ToUtf8(argv[2]));
    return 0;
}
