#pragma once
// Errors raised by components and by the value rules: a number, a source and a description.
#include <QString>
#include <cstdint>
#include <exception>
#include <plat/base/export.h>
#include <string>

namespace plat {

// COM's base for errors a component defines itself (number = base + its own code).
inline constexpr int32_t kObjectErrorBase = static_cast<int32_t>(0x80040000u);

// Standard error numbers.
namespace err {
inline constexpr int32_t InvalidCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t BadFileNameOrNumber = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t BadFileMode = 54;
inline constexpr int32_t FileAlreadyOpen = 55;
inline constexpr int32_t DeviceIoError = 57;
inline constexpr int32_t FileAlreadyExists = 58;
inline constexpr int32_t DiskFull = 61;
inline constexpr int32_t InputPastEndOfFile = 62;
inline constexpr int32_t DeviceUnavailable = 68;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t DiskNotReady = 71;
inline constexpr int32_t PathFileAccessError = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t ResourceNotFound = 326;
inline constexpr int32_t NotAnArray = 343;
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t CannotCreateObject = 429;
inline constexpr int32_t NoAutomation = 430; // no automation, or not the expected interface
inline constexpr int32_t MemberNotSupported = 438;
inline constexpr int32_t AutomationError = 440;
inline constexpr int32_t NoDefaultValue = 443;
inline constexpr int32_t ArgumentNotOptional = 449;
inline constexpr int32_t WrongArgumentCount = 450;
inline constexpr int32_t NoEventInterface = 459;
inline constexpr int32_t ClassNotRegistered = 463;
inline constexpr int32_t InvalidPicture = 481;
inline constexpr int32_t PrinterError = 482;
} // namespace err

class PLAT_BASE_EXPORT AutoError : public std::exception {
public:
    // An empty description takes the standard text of the number.
    explicit AutoError(int32_t number, QString source = {}, QString description = {});

    int32_t number() const noexcept { return number_; }
    const QString& source() const noexcept { return source_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int32_t number_;
    QString source_;
    QString description_;
    std::string what_;
};

// The standard English text of an error number, as automation shows it; numbers without a
// text of their own give "Application-defined or object-defined error".
PLAT_BASE_EXPORT QString errorText(int32_t number);

PLAT_BASE_EXPORT AutoError makeError(int32_t number, const QString& source = {}, const QString& description = {});
// Call it qualified (plat::raise): the C library has a raise() of its own.
[[noreturn]] PLAT_BASE_EXPORT void raise(int32_t number, const QString& source = {}, const QString& description = {});

} // namespace plat
