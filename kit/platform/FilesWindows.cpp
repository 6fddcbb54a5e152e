#include "kit/platform/Files.h"

#include <windows.h>
// winbase.h makes ReplaceFile a macro for its own call of that name; ours is platform::ReplaceFile.
#undef ReplaceFile

#include <fcntl.h>
#include <io.h>

#include "kit/platform/WideText.h"

namespace platform {

namespace {

constexpr size_t TempRandomLength = 6;

// The read-only attribute in the POSIX form every platform gives: a folder's read-only flag does
// not stop writing in it, so only a file's counts.
unsigned PermissionsFrom(DWORD attributes) {
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    return readOnly ? 0444u : 0666u;
}

// Reparse points (symbolic links, junctions) are Other, as links are on Linux.
Entry EntryFrom(const WIN32_FILE_ATTRIBUTE_DATA& data, bool namesItself) {
    Entry entry;
    if (namesItself && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) entry.Kind = EntryKind::Other;
    else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) entry.Kind = EntryKind::Folder;
    else entry.Kind = EntryKind::Regular;
    entry.Size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    entry.Permissions = PermissionsFrom(data.dwFileAttributes);
    return entry;
}

HANDLE OpenForReading(const std::string& path) {
    return CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Only a name that is not there is missing; one that cannot be looked at is something else.
Entry Unreadable() {
    const DWORD code = GetLastError();
    Entry entry;
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND && code != ERROR_INVALID_NAME)
        entry.Kind = EntryKind::Other;
    return entry;
}

std::optional<FileIdentity> IdentityOfHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    FileIdentity identity;
    identity.Device = info.dwVolumeSerialNumber;
    identity.Node = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.Size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    identity.Modified = static_cast<int64_t>((static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                             info.ftLastWriteTime.dwLowDateTime);
    return identity;
}

bool WriteAll(HANDLE file, std::string_view content) {
    while (!content.empty()) {
        DWORD written = 0;
        const DWORD chunk = content.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(content.size());
        if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
        content.remove_prefix(written);
    }
    return true;
}

std::string SystemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string message = length ? Utf8(std::wstring_view(text, length)) : "error " + std::to_string(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

// A suffix no other writer picks at the same moment: the process, the thread and a counter.
std::string UniqueSuffix() {
    static LONG counter = 0;
    const unsigned long mix = GetCurrentProcessId() * 2654435761u ^ GetCurrentThreadId() * 40503u ^
                              static_cast<unsigned long>(InterlockedIncrement(&counter)) ^ GetTickCount();
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    unsigned long rest = mix;
    for (size_t i = 0; i < TempRandomLength; ++i, rest /= 36) suffix += digits[rest % 36];
    return suffix;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<FileIdentity> identity = IdentityOfHandle(file);
    CloseHandle(file);
    return identity;
}

std::optional<int64_t> SecondsSinceModified(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(now) - ticks(data.ftLastWriteTime)) / 10000000;  // in 100 ns
}

Entry Inspect(const std::string& path) {
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return Unreadable();
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) return Entry{EntryKind::Other};
    WIN32_FILE_ATTRIBUTE_DATA data{info.dwFileAttributes, info.ftCreationTime, info.ftLastAccessTime,
                                   info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow};
    return EntryFrom(data, false);
}

Entry InspectName(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return Unreadable();
    return EntryFrom(data, true);
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((WidePath(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(Utf8(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// A folder under the user's profile is private to the user already; Windows has no mode bits.
bool MakeFolder(const std::string& path, bool) {
    if (CreateDirectoryW(WidePath(path).c_str(), nullptr)) return true;
    // The look at what is there succeeds and clears the error; the caller reports the reason the
    // folder could not be made, not "Success".
    const DWORD code = GetLastError();
    const bool folderThere = code == ERROR_ALREADY_EXISTS && Inspect(path).Kind == EntryKind::Folder;
    SetLastError(code);
    return folderThere;
}

std::string MakeUniqueFolder(const std::string& prefix) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = prefix + UniqueSuffix();
        if (CreateDirectoryW(WidePath(path).c_str(), nullptr)) return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return {};
}

bool RemoveFile(const std::string& path) { return DeleteFileW(WidePath(path).c_str()); }

bool MayRead(const std::string& path) { return _waccess(WidePath(path).c_str(), 4) == 0; }

// A folder's read-only flag does not stop writing in it on Windows; a file's does.
bool MayWrite(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return !(attributes & FILE_ATTRIBUTE_READONLY);
    const std::string probe = path + "/.write-probe-" + UniqueSuffix();
    HANDLE file = CreateFileW(WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// A path from the root of the current drive counts too: joined under a working folder it would
// name nothing.
bool IsAbsolute(const std::string& path) {
    const auto slash = [&](size_t i) { return i < path.size() && (path[i] == '/' || path[i] == '\\'); };
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return slash(0) || (drive && slash(2));
}

bool EnterFolder(const std::string& path) { return SetCurrentDirectoryW(WidePath(path).c_str()); }

std::string WorkingFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return {};
    std::wstring folder(length, L'\0');
    folder.resize(GetCurrentDirectoryW(length, folder.data()));
    std::string path = Utf8(folder);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::unique_ptr<InputFile> InputFile::OpenRegular(const std::string& path) {
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    const std::optional<FileIdentity> identity = IdentityOfHandle(file);
    if (!identity || GetFileType(file) != FILE_TYPE_DISK || Inspect(path).Kind != EntryKind::Regular) {
        CloseHandle(file);
        return nullptr;
    }
    return std::unique_ptr<InputFile>(new InputFile(reinterpret_cast<intptr_t>(file), *identity));
}

InputFile::~InputFile() { CloseHandle(reinterpret_cast<HANDLE>(Handle)); }

// An OVERLAPPED offset reads without the handle's shared position, as pread does.
size_t InputFile::ReadAt(int64_t offset, void* dst, size_t n) const {
    size_t done = 0;
    while (done < n) {
        OVERLAPPED at{};
        const uint64_t position = static_cast<uint64_t>(offset) + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD chunk = n - done > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n - done);
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(Handle), static_cast<char*>(dst) + done, chunk, &got, &at) || got == 0)
            break;
        done += got;
    }
    return done;
}

// A fresh file beside the target, flushed to disk, then moved over the target in one step that
// is itself written through (MOVEFILE_WRITE_THROUGH: the move is on disk when the call returns,
// which the folder flush does on Linux). A plain rename onto an existing file fails on Windows.
// Windows has no mode bits; the read-only flag is all a permission can say.
Replaced ReplaceFile(const std::string& path, const std::string& tempPrefix, std::string_view content,
                     unsigned permissions, std::string& error, const std::function<bool()>& mayReplace) {
    const std::wstring temp = WidePath(tempPrefix + UniqueSuffix());
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              (permissions & 0200) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY, nullptr);
    if (file == INVALID_HANDLE_VALUE) return error = SystemText(GetLastError()), Replaced::Failed;
    const bool written = WriteAll(file, content) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    CloseHandle(file);
    const bool refused = written && mayReplace && !mayReplace();
    if (!refused && written &&
        MoveFileExW(temp.c_str(), WidePath(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Replaced::Done;
    if (!refused) error = SystemText(written ? GetLastError() : writeError);
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(temp.c_str());
    return refused ? Replaced::Refused : Replaced::Failed;
}

// Each folder on the way is made and then checked not to be a link before going below it; the
// file is opened without following a link in its place.
bool WriteInside(const std::string& folder, const std::string& relativePath, std::string_view content) {
    std::string current = folder;
    size_t start = 0;
    for (size_t slash; (slash = relativePath.find('/', start)) != std::string::npos; start = slash + 1) {
        current += "/" + relativePath.substr(start, slash - start);
        MakeFolder(current, false);
        if (InspectName(current).Kind != EntryKind::Folder) return false;
    }
    const std::string target = current + "/" + relativePath.substr(start);
    const EntryKind kind = InspectName(target).Kind;
    if (kind != EntryKind::Missing && kind != EntryKind::Regular) return false;
    HANDLE file = CreateFileW(WidePath(target).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool done = GetFileType(file) == FILE_TYPE_DISK && WriteAll(file, content);
    return CloseHandle(file) && done;
}

std::FILE* CreateFresh(const std::string& path) {
    const std::wstring wide = WidePath(path);
    DeleteFileW(wide.c_str());
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (!stream) _close(fd);
    return stream;
}

std::FILE* OpenStream(const std::string& path, const char* mode) {
    return _wfopen(WidePath(path).c_str(), Wide(mode).c_str());
}

std::filesystem::path PathOf(const std::string& path) { return WidePath(path); }

size_t TempSuffixLength() { return TempRandomLength; }

std::string LastErrorText() { return SystemText(GetLastError()); }

}  // namespace platform
