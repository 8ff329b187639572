/*
 * Fixes each exception's message in its constructor, so throwing code supplies no wording; only
 * ConvertError takes an argument, the rejected text.
 */
#include "rtl/errors.h"

namespace rtl {

InvalidOp::InvalidOp()
    : Error("Invalid floating point operation") {}

ZeroDivide::ZeroDivide()
    : Error("Floating point division by zero") {}

Overflow::Overflow()
    : Error("Floating point overflow") {}

namespace {

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string(...).
std::string convert_message(std::string_view text) {
    static constexpr std::string_view tail = "' is not a valid floating point value";
    std::string message;
    // The extra 1 is the opening quote; the closing one is already in tail.
    message.reserve(text.size() + tail.size() + 1);
    message += '\'';
    message += text;
    message += tail;
    return message;
}

} // namespace

// Message and text_ each hold their own copy, so the exception may outlive the viewed buffer.
ConvertError::ConvertError(std::string_view text)
    : Error(convert_message(text))
    , text_(text) {}

RangeError::RangeError()
    : Error("Range check error") {}

} // namespace rtl
