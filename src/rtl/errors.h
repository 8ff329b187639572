#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rtl {

// Every failure a command can meet is one of these exceptions. Their what() texts are the
// ones the user sees in the error box, so they must never change.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidOp : public Error {
public:
    InvalidOp();
};

class ZeroDivide : public Error {
public:
    ZeroDivide();
};

class Overflow : public Error {
public:
    Overflow();
};

// A text that is not a number; the text (UTF-8) is quoted in the message as it was converted.
class ConvertError : public Error {
public:
    explicit ConvertError(std::string_view text);
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

// Resizing an array to a negative length.
class RangeError : public Error {
public:
    RangeError();
};

} // namespace rtl
