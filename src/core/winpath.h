#pragma once

#include <QString>

#include <string>

#include <windows.h>

// Helpers of the Windows implementations in the core.
namespace winpath {

// A path for the wide Windows API: absolute, backslashes, and "\\?\" before it when it is
// longer than the old MAX_PATH limit allows, which the API would refuse otherwise.
std::wstring forApi(const QString &path);

// A handle closed when it goes out of scope.
class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle(handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { close(); }
    HANDLE get() const { return handle; }
    bool valid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
    void reset(HANDLE other)
    {
        close();
        handle = other;
    }
    // False when the system reports an error on closing (a write it could not finish).
    bool close()
    {
        const bool ok = !valid() || CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE handle;
};

} // namespace winpath
