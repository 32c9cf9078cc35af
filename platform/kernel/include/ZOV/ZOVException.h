// The framework's exception family, its raising operation and the creator registry.
//
// Every framework exception carries a 32-bit code and a narrow (UTF-8) text and is raised
// with throwit(typeText), which throws the exception as its own dynamic type. Exception
// types are made known to the kernel by type text (registerCreator at load, removed with
// unregisterCreator at unload) so that the kernel can rebuild them by name.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "ZOV/Visibility.h"

// Inside a class derived from ZOVException_22: its type text, clone and throwit.
#define ZOV_EXCEPTION_TYPE(Class, TypeText)                                      \
public:                                                                          \
    static constexpr const char* kTypeText = TypeText;                           \
    const char* getTypeText() const override { return kTypeText; }               \
    ::ZOV::ZOVException_22* clone() const override { return new Class(*this); }  \
    [[noreturn]] void throwit(const char* raiseTypeText) const override {        \
        Class copy(*this);                                                       \
        copy.setRaiseTypeText(raiseTypeText);                                    \
        throw copy;                                                              \
    }

namespace ZOV {

class ZOV_SHARED ZOVException_22 : public std::exception {
public:
    static constexpr const char* kTypeText = "ZOV.ZOVException";

    explicit ZOVException_22(bool flag = false) : flag_(flag) {}
    ZOVException_22(int32_t code, std::string text, bool flag = false)
        : code_(code), text_(std::move(text)), flag_(flag) {}
    ~ZOVException_22() override;

    int32_t getCode() const { return code_; }
    void setCode(int32_t code) { code_ = code; }
    const std::string& getText() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    void setText(const icu::UnicodeString& text);
    bool getFlag() const { return flag_; }
    // The type text given to throwit ("ZOVException" throughout this system).
    const std::string& getRaiseTypeText() const { return raiseTypeText_; }
    void setRaiseTypeText(const char* text) { raiseTypeText_ = text != nullptr ? text : ""; }

    const char* what() const noexcept override { return text_.c_str(); }

    virtual const char* getTypeText() const;
    virtual ZOVException_22* clone() const;
    // Throws a copy of this exception as its own dynamic type.
    [[noreturn]] virtual void throwit(const char* raiseTypeText) const;

private:
    int32_t code_ = 0;
    std::string text_;
    bool flag_ = false;
    std::string raiseTypeText_;
};

// A rule broken by a caller.
class ZOV_SHARED ZOVUserException_22 : public ZOVException_22 {
    ZOV_EXCEPTION_TYPE(ZOVUserException_22, "ZOV.ZOVUserException")
public:
    using ZOVException_22::ZOVException_22;
    ~ZOVUserException_22() override;
};

// A failure of the framework itself (failed interface casts among others).
class ZOV_SHARED ZOVSystemException_22 : public ZOVException_22 {
    ZOV_EXCEPTION_TYPE(ZOVSystemException_22, "ZOV.ZOVSystemException")
public:
    using ZOVException_22::ZOVException_22;
    ~ZOVSystemException_22() override;
};

// Builds a new exception of a registered type; the caller owns it.
using ZOVExceptionCreator = ZOVException_22* (*)();

// Registers `creator` under `typeText`. Returns false (and changes nothing) when the text
// is empty, the creator null, or the text already registered.
ZOV_SHARED bool registerCreator(const char* typeText, ZOVExceptionCreator creator);
// Removes the creator of `typeText`. Returns false when none was registered.
ZOV_SHARED bool unregisterCreator(const char* typeText);
ZOV_SHARED bool hasCreator(const char* typeText);
ZOV_SHARED std::vector<std::string> registeredCreators();
// A new exception of the registered type, or null when the type is unknown.
ZOV_SHARED ZOVException_22* createException(const char* typeText);

namespace Util::SystemUtils {

class ZOV_SHARED FileNoAccessException : public ZOVSystemException_22 {
    ZOV_EXCEPTION_TYPE(FileNoAccessException, "ZOV.Util.SystemUtils.FileNoAccessException")
public:
    using ZOVSystemException_22::ZOVSystemException_22;
    ~FileNoAccessException() override;
};

class ZOV_SHARED IncompatiblePathsException : public ZOVSystemException_22 {
    ZOV_EXCEPTION_TYPE(IncompatiblePathsException,
                       "ZOV.Util.SystemUtils.IncompatiblePathsException")
public:
    using ZOVSystemException_22::ZOVSystemException_22;
    ~IncompatiblePathsException() override;
};

}  // namespace Util::SystemUtils

}  // namespace ZOV
