#pragma once
#include <objbase.h>

namespace brisvane::win {

// Joins the calling thread to a single-threaded COM apartment for as long as
// it lives, and leaves it again only when joining succeeded, so a thread that
// already was in an apartment keeps it.
class ComApartment {
public:
    ComApartment() noexcept : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // False when the thread is already in a multithreaded apartment or COM refused.
    explicit operator bool() const noexcept { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

} // namespace brisvane::win
