#include "rtl/errors.h"

namespace rtl {

InvalidOp::InvalidOp()
    : Error("Invalid floating point operation") {}

ZeroDivide::ZeroDivide()
    : Error("Floating point division by zero") {}

Overflow::Overflow()
    : Error("Floating point overflow") {}

ConvertError::ConvertError(std::string_view text)
    : Error("'" + std::string(text) + "' is not a valid floating point value")
    , text_(text) {}

RangeError::RangeError()
    : Error("Range check error") {}

} // namespace rtl
