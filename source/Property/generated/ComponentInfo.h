// The component information: a fixed table of key and value texts, answered by
// ZOV_Comp_Info and by the service-information face of every tie.
//
// A key matches only when its length and bytes equal a table key (case-sensitive, no
// prefixes, no trailing blanks, an embedded NUL is a byte like any other). "?" lists nine
// keys; "VersionNumbers" is answered but not listed. Any other key gives "". Never throws.
#pragma once

#include <string_view>

namespace ZOV::QOB::generated {

std::string_view componentInfoValue(std::string_view key) noexcept;

}  // namespace ZOV::QOB::generated
