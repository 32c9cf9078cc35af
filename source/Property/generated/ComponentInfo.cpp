/*
 * Answers questions about the component from one constant table of key and value texts. Each named
 * getter passes its fixed key to getInfo, which goes through answer to componentInfoValue, a
 * front-to-back scan. The table is constant, so calls share no changing state. The version texts
 * also stand as literals in OrvaneFactory.cpp and, with the build date and time, in
 * StaticInit.cpp, so they have to be changed together.
 */
#include "ComponentInfo.h"

#include <array>
#include <string>
#include <utility>

#include "OrvaneTies.h"

namespace ZOV::QOB::generated {

namespace {

using namespace std::string_view_literals;

// In lookup order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kComponentInfo = {{
    {"VersionNumbers"sv, "10,0,22,9"sv},
    {"BuildDate"sv, "07/22/2019"sv},
    {"BuildTime"sv, "10:31:55"sv},
    {"KernelMajorVersion"sv, "22"sv},
    {"KernelMinorVersion"sv, "9"sv},
    {"Platform"sv, "win32"sv},
    {"Name"sv, "ZOV.QOB.Orvane"sv},
    {"MajorVersion"sv, "10"sv},
    {"MinorVersion"sv, "0"sv},
    {"BuildNumber"sv, "0"sv},
    {"?"sv,
     "BuildDate,BuildTime,KernelMajorVersion,KernelMinorVersion,Platform,Name,MajorVersion,"
     "MinorVersion,BuildNumber"sv},
}};

// The lookup ends before the assignment, so key may view the same string as value. An unknown key
// empties value and still returns the default result.
ZOVResult_22_9 answer(std::string_view key, std::string& value) {
    value.assign(componentInfoValue(key));
    return ZOVResult_22_9();
}

}  // namespace

std::string_view componentInfoValue(std::string_view key) noexcept {
    for (const auto& [k, v] : kComponentInfo) {
        if (k == key) return v;
    }
    // A default view has length 0 and a null data pointer, so use its length and do not pass
    // data() on as a C string.
    return {};
}

ZOVResult_22_9 ServiceInfoFace::getInfo(const std::string& key, std::string& value) {
    return answer(key, value);
}
ZOVResult_22_9 ServiceInfoFace::getMajorVersion(std::string& value) {
    return getInfo("MajorVersion", value);
}
ZOVResult_22_9 ServiceInfoFace::getMinorVersion(std::string& value) {
    return getInfo("MinorVersion", value);
}
ZOVResult_22_9 ServiceInfoFace::getBuildNumber(std::string& value) {
    return getInfo("BuildNumber", value);
}
ZOVResult_22_9 ServiceInfoFace::getKernelMajorVersion(std::string& value) {
    return getInfo("KernelMajorVersion", value);
}
ZOVResult_22_9 ServiceInfoFace::getKernelMinorVersion(std::string& value) {
    return getInfo("KernelMinorVersion", value);
}
ZOVResult_22_9 ServiceInfoFace::getBuildDate(std::string& value) {
    return getInfo("BuildDate", value);
}
ZOVResult_22_9 ServiceInfoFace::getBuildTime(std::string& value) {
    return getInfo("BuildTime", value);
}
ZOVResult_22_9 ServiceInfoFace::getPlatform(std::string& value) {
    return getInfo("Platform", value);
}
ZOVResult_22_9 ServiceInfoFace::getComponentName(std::string& value) {
    return getInfo("Name", value);
}

}  // namespace ZOV::QOB::generated
