/*
 * Supplies gtest printers and checks for Variant results. The printers make failure messages show
 * a value's type name and, for scalar values, its text. errorOf reduces a call to the AutoError
 * number it raises, and same compares type first, then value. A fixture holds a FakeLocale for its
 * test's lifetime, and germanLocale builds comma-decimal settings for tests to install.
 */
#pragma once
// Helpers shared by the value tests.
#include <plat/base/error.h>
#include <plat/base/fakes.h>
#include <plat/base/variant.h>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace plat {

inline void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.typeName().toStdString();
    // Empty, null, array and object values print only their type name.
    if (v.isEmpty() || v.isNull() || v.isArray() || v.isObject()) return;
    // If the text conversion raises, the exception is swallowed and only the type name is printed,
    // so printing does not throw.
    try {
        *os << " " << v.toString().toStdString();
    } catch (...) {}
}

} // namespace plat

namespace vtest {

// The error number a call raises, or 0 when it raises none.
inline int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::AutoError& e) {
        // Only AutoError is caught; any other exception leaves errorOf unchanged.
        return e.number();
    }
    return 0;
}

// Same type and same value (texts compared exactly).
inline ::testing::AssertionResult same(const plat::Variant& actual, const plat::Variant& expected) {
    if (actual.varType() != expected.varType())
        return ::testing::AssertionFailure()
               << "type " << actual.typeName().toStdString() << " instead of " << expected.typeName().toStdString();
    // The types already match here, so two empty or two null values are equal.
    if (actual.isEmpty() || actual.isNull()) return ::testing::AssertionSuccess();
    if (actual.type() == plat::VarType::R8 || actual.type() == plat::VarType::Date) {
        // Doubles and dates compare exactly, with no tolerance, so 0.1+0.2 fails against 0.3.
        if (actual.toDouble() != expected.toDouble())
            return ::testing::AssertionFailure()
                   << "value " << actual.toDouble() << " instead of " << expected.toDouble();
        return ::testing::AssertionSuccess();
    }
    if (actual.toString() != expected.toString())
        return ::testing::AssertionFailure()
               << "value " << actual.toString().toStdString() << " instead of " << expected.toString().toStdString();
    return ::testing::AssertionSuccess();
}

// Pins the locale for one test and restores the English defaults after it.
class EnglishLocale : public ::testing::Test {
protected:
    plat::FakeLocale locale_;
};

inline plat::LocaleInfo germanLocale() {
    plat::LocaleInfo info = plat::FakeLocale::commaDecimal();
    info.currencySymbol = QStringLiteral("\u20AC");
    info.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    info.timeFormat = QStringLiteral("HH:mm:ss");
    info.calendarNames = QLocale(QLocale::German, QLocale::Germany);
    return info;
}

} // namespace vtest
