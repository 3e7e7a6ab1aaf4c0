#pragma once

#include <windows.h>

namespace quorvane {

// A function of one of Windows' own DLLs, looked up when first needed, so the DLL is mapped
// only if the program gets that far: the start then pays only for what the first window uses.
// The DLL is taken from the system folder alone, never from the program's folder or the
// current one, and stays loaded once found.
class SystemLibrary {
public:
    // Null when the DLL or the function is not there.
    template <class Function>
    static Function* Find(const wchar_t* dll, const char* name) {
        // Through void*: FARPROC has no parameters of its own to match.
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(Address(dll, name)));
    }

    static FARPROC Address(const wchar_t* dll, const char* name);
};

}  // namespace quorvane
