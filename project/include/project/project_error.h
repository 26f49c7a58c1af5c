#pragma once

#include <stdexcept>

namespace project {

// An error of the project document that reaches the caller: a project file the
// XML parser rejects (carrying the parser's message), a file that cannot be
// read or written, a page whose title cannot be read.
class ProjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace project
