// The entry point that Windows calls when a process or thread loads or leaves the library. All set-up waits for
// narrexStart, so there is nothing to do here but to accept the four reasons that there are.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
    case DLL_PROCESS_DETACH:
    case DLL_THREAD_ATTACH:
    case DLL_THREAD_DETACH: return TRUE;
    default: return FALSE;
  }
}
