// What an exception that nobody caught ends with. The C++ runtime's own
// handler names the exception's type for its message, and the demangler it
// needs for that is 45 KB of the executable, for a message that nobody reads:
// a windowed program has no console. This one says it plainly and aborts,
// as the runtime's does.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::fputs("terminate called: an exception that nobody caught\n", stderr);
    std::abort();
}

} // namespace __gnu_cxx
