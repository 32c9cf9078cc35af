/*
 * Holds the table that maps type texts to exception creators, together with the out-of-line
 * members of the exception classes. Callers register and unregister creators by name, and
 * createException looks a name up and runs its creator.
 */
#include <map>
#include <string>

#include "ZOV/StringUtility.h"
#include "ZOV/ZOVException.h"

namespace ZOV {

namespace {

// The creator table lives as long as the kernel library, which outlives components.
std::map<std::string, ZOVExceptionCreator>& creators() {
    // Built on first use, so a registerCreator call made during static initialisation still finds
    // a constructed table.
    static std::map<std::string, ZOVExceptionCreator> table;
    return table;
}

}  // namespace

// Defining the destructors here gives the classes' virtual tables and type information one home in
// this library.
ZOVException_22::~ZOVException_22() = default;
ZOVUserException_22::~ZOVUserException_22() = default;
ZOVSystemException_22::~ZOVSystemException_22() = default;
Util::SystemUtils::FileNoAccessException::~FileNoAccessException() = default;
Util::SystemUtils::IncompatiblePathsException::~IncompatiblePathsException() = default;

void ZOVException_22::setText(const icu::UnicodeString& text) { text_ = toUtf8(text); }

const char* ZOVException_22::getTypeText() const { return kTypeText; }

ZOVException_22* ZOVException_22::clone() const { return new ZOVException_22(*this); }

// The raise text goes on a copy because this object is const; the copy is what gets thrown.
void ZOVException_22::throwit(const char* raiseTypeText) const {
    ZOVException_22 copy(*this);
    copy.setRaiseTypeText(raiseTypeText);
    throw copy;
}

bool registerCreator(const char* typeText, ZOVExceptionCreator creator) {
    if (typeText == nullptr || typeText[0] == '\0' || creator == nullptr) return false;
    // emplace leaves an existing entry alone and reports false, so the first creator registered
    // under a text stays.
    return creators().emplace(typeText, creator).second;
}

bool unregisterCreator(const char* typeText) {
    if (typeText == nullptr) return false;
    return creators().erase(typeText) > 0;
}

bool hasCreator(const char* typeText) {
    return typeText != nullptr && creators().count(typeText) > 0;
}

std::vector<std::string> registeredCreators() {
    std::vector<std::string> names;
    for (const auto& entry : creators()) names.push_back(entry.first);
    return names;
}

ZOVException_22* createException(const char* typeText) {
    if (typeText == nullptr) return nullptr;
    auto it = creators().find(typeText);
    return it == creators().end() ? nullptr : it->second();
}

}  // namespace ZOV
