#include "SystemLibrary.h"

namespace quorvane {

FARPROC SystemLibrary::Address(const wchar_t* dll, const char* name) {
    // A second load of a mapped DLL only counts up its references, which are never given back:
    // callers keep the function for the program's lifetime.
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace quorvane
