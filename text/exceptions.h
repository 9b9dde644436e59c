#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

// The error family of every layer. Every error that leaves an event
// handler ends up in the default error box, which shows Message() with a full
// stop added. The message is a byte string: a NUL from a file's line is part
// of it (what() would end there).
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& Message() const { return message_; }
    // Where in a file the error arose ("rings.kro, line 12: the radius of
    // circle 3"), shown on a line of its own; empty when nowhere in
    // particular. Set by the code that knows the place as the error passes.
    const std::string& Where() const { return where_; }
    void SetWhere(std::string where) { where_ = std::move(where); }

private:
    std::string message_;
    std::string where_;
};

// A text that does not convert to the number or truth value asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point faults, raised where the hardware would have trapped.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A range-tested list access at a position not below the number of elements.
class EListError : public Exception {
public:
    explicit EListError(long long index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};
