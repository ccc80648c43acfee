#pragma once
#include <string>
#include <variant>

namespace brisvane {

// Why the setup cannot open at all: the description that follows "Error: "
// on the standard error stream before the process ends with exit code 1.
struct StartFailure {
    std::string description;
};

// A value the setup needs before its window can show, or why it cannot have it.
template <class T>
using StartResult = std::variant<T, StartFailure>;

} // namespace brisvane
