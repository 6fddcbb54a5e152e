#include "kit/platform/Processes.h"

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/platform/WideText.h"

namespace platform {

int ProcessId() { return static_cast<int>(GetCurrentProcessId()); }

// The command line as the system keeps it, in UTF-16, split as the C run-time splits it.
void UseUtf8Arguments(int& argc, char**& argv) {
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return;
    texts.clear();
    for (int i = 0; i < count; ++i) texts.push_back(Utf8(wide[i]));
    LocalFree(wide);
    pointers.clear();
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    argc = count;
    argv = pointers.data();
}

bool ProcessAlive(int id) {
    if (id <= 0) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    // Access denied: it runs, under another user.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// The C library turns Ctrl+C and Ctrl+Break into SIGINT and SIGBREAK; SIGTERM is only raised.
void CatchStopRequests(void (*handler)(int)) {
    std::signal(SIGTERM, handler);
    std::signal(SIGINT, handler);
    std::signal(SIGBREAK, handler);
}

void EndByStopRequest(int request) { std::_Exit(128 + request); }

// Windows has no hang-up signal: the window program has no terminal to lose, and the system ends
// a console program whose console is closed within seconds, whatever it does.
void EndGameOnHangUp() {}

// Windows has no file-size limit that ends a process; a write past the disk's room fails anyway.
void SurviveFileSizeLimit() {}

long ResidentKilobytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}

}  // namespace platform
