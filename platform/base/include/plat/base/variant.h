#pragma once
// Automation values: a value of any type with the coercion, comparison and arithmetic rules of
// OLE automation.
#include <plat/base/currency.h>
#include <plat/base/decimal.h>
#include <plat/base/dispatch.h>
#include <plat/base/export.h>
#include <plat/base/oledate.h>
#include <plat/base/text.h>

#include <QString>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace plat {

// Automation type numbers; VarType results use them.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    I2 = 2,
    I4 = 3,
    R4 = 4,
    R8 = 5,
    Cy = 6,
    Date = 7,
    Str = 8,
    Object = 9,
    Error = 10,
    Bool = 11,
    Variant = 12,
    Decimal = 14,
    UI1 = 17,
};
inline constexpr uint16_t kArrayFlag = 0x2000;

// The error code of an omitted optional argument ("parameter not found").
inline constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004u);

class SafeArray;

class PLAT_BASE_EXPORT Variant {
public:
    Variant() noexcept = default; // Empty
    Variant(int16_t v) noexcept : type_(VarType::I2) { u_.i = v; }
    Variant(int32_t v) noexcept : type_(VarType::I4) { u_.i = v; }
    Variant(uint8_t v) noexcept : type_(VarType::UI1) { u_.i = v; }
    Variant(float v) noexcept : type_(VarType::R4) { u_.f = v; }
    Variant(double v) noexcept : type_(VarType::R8) { u_.d = v; }
    Variant(Currency v) noexcept : type_(VarType::Cy) { u_.i = v.raw; }
    Variant(OleDate v) noexcept : type_(VarType::Date) { u_.d = v.value; }
    Variant(const Decimal& v) noexcept : type_(VarType::Decimal), dec_(v) {}
    Variant(const QString& v) : type_(VarType::Str), str_(v) {}
    Variant(QString&& v) noexcept : type_(VarType::Str), str_(std::move(v)) {}
    Variant(const char* utf8) : type_(VarType::Str), str_(QString::fromUtf8(utf8)) {}
    Variant(const char16_t* utf16) : type_(VarType::Str), str_(QString::fromUtf16(utf16)) {}
    template <typename T>
    requires std::same_as<T, bool> Variant(T b)
    noexcept : type_(VarType::Bool) { u_.i = b ? -1 : 0; }
    // A null reference is Nothing.
    Variant(ObjectRef obj) noexcept : type_(VarType::Object), obj_(std::move(obj)) {}
    template <typename T>
    requires(std::derived_from<T, IDispatch> && !std::same_as<T, IDispatch>) Variant(std::shared_ptr<T> obj)
    noexcept : Variant(ObjectRef(std::move(obj))) {}
    Variant(SafeArray array);

    static Variant null() noexcept;
    static Variant nothing() noexcept { return Variant(ObjectRef()); }
    static Variant error(int32_t code) noexcept;
    static Variant missing() noexcept { return error(kParamNotFound); }
    static Variant fromBool(bool b) noexcept { return Variant(b); }
    static Variant fromVBool(VBool b) noexcept { return Variant(b != 0); }

    // The base type (the element type of an array) and the full number with the array flag.
    VarType type() const noexcept { return type_; }
    uint16_t varType() const noexcept { return uint16_t(type_) | (arr_ ? kArrayFlag : 0); }
    // "Integer", "Long", "Double", "String", "Nothing", "Object", "Integer()" ...
    QString typeName() const;

    bool isEmpty() const noexcept { return type_ == VarType::Empty && !arr_; }
    bool isNull() const noexcept { return type_ == VarType::Null && !arr_; }
    bool isError() const noexcept { return type_ == VarType::Error && !arr_; }
    bool isMissing() const noexcept { return isError() && int32_t(u_.i) == kParamNotFound; }
    bool isObject() const noexcept { return type_ == VarType::Object && !arr_; }
    bool isNothing() const noexcept { return isObject() && !obj_; }
    bool isArray() const noexcept { return bool(arr_); }
    bool isString() const noexcept { return type_ == VarType::Str && !arr_; }
    // Empty, Boolean, the number types, and texts that convert to a number.
    bool isNumeric() const;
    // Dates and texts that convert to a date.
    bool isDate() const;

    // Coercions (the automation rules under the current locale). They raise AutoError:
    // 13 type mismatch, 6 overflow, 94 invalid use of Null, 424 object required.
    int16_t toInteger() const;
    int32_t toLong() const;
    uint8_t toByte() const;
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    OleDate toDate() const;
    Decimal toDecimal() const;
    QString toString() const;
    VBool toBool() const;
    ObjectRef toObject() const;
    int32_t errorCode() const; // the code of an Error value; 13 otherwise

    // The value converted to another type; VarType::Variant gives the value itself.
    Variant changeType(VarType to) const;
    std::optional<Variant> tryChangeType(VarType to) const noexcept;

    const SafeArray& array() const; // raises 13 when the value is no array
    SafeArray& array();

    // The value itself, or the default value of an object (raised errors pass through).
    Variant valueOf() const;

private:
    VarType type_ = VarType::Empty;
    union {
        int64_t i;
        double d;
        float f;
    } u_{0};
    Decimal dec_{};
    QString str_;
    ObjectRef obj_;
    std::shared_ptr<SafeArray> arr_; // copy on write: copies of a Variant share until one changes

    friend class SafeArray;
    void detach();
};

// An array of values with lower and upper bounds per dimension, stored with the first index
// running fastest as automation stores it. Elements of a typed array are converted to its type
// when set.
class PLAT_BASE_EXPORT SafeArray {
public:
    struct Bound {
        int32_t lower = 0;
        int32_t count = 0;
    };

    SafeArray() = default;
    // One dimension, bounds lower..upper (upper = lower - 1 is an empty array).
    SafeArray(VarType elementType, int32_t lower, int32_t upper);
    SafeArray(VarType elementType, std::vector<Bound> bounds);
    static SafeArray ofValues(std::vector<Variant> values, int32_t lower = 0);

    VarType elementType() const noexcept { return elementType_; }
    int32_t dims() const noexcept { return int32_t(bounds_.size()); }
    // Dimensions count from 1; a bad dimension raises 9.
    int32_t lbound(int32_t dim = 1) const;
    int32_t ubound(int32_t dim = 1) const;
    size_t size() const noexcept { return data_.size(); }

    // Out-of-bounds indexes raise 9.
    const Variant& at(std::initializer_list<int32_t> index) const;
    const Variant& at(int32_t index) const { return at({index}); }
    void set(std::initializer_list<int32_t> index, const Variant& value);
    void set(int32_t index, const Variant& value) { set({index}, value); }
    // Storage order; for one dimension the elements from lbound to ubound.
    const std::vector<Variant>& values() const noexcept { return data_; }
    // Sets the element at `position` in storage order (converted like set); out of range raises 9.
    void setStored(size_t position, const Variant& value);

    // Keeps the elements that still fit (only the last dimension may change when preserving).
    void redim(int32_t lower, int32_t upper, bool preserve);

private:
    VarType elementType_ = VarType::Variant;
    std::vector<Bound> bounds_;
    std::vector<Variant> data_;

    size_t offset(std::initializer_list<int32_t> index) const;
};

// Comparison as automation's VarCmp gives it.
enum class Cmp : uint8_t { Lt = 0, Eq = 1, Gt = 2, Null = 3 };
PLAT_BASE_EXPORT Cmp varCmp(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);
// The comparison operators: a Boolean, or Null when an operand is Null.
PLAT_BASE_EXPORT Variant varEq(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);
PLAT_BASE_EXPORT Variant varNe(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);
PLAT_BASE_EXPORT Variant varLt(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);
PLAT_BASE_EXPORT Variant varLe(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);
PLAT_BASE_EXPORT Variant varGt(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);
PLAT_BASE_EXPORT Variant varGe(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);

// Arithmetic with automation's result types: the wider operand type wins, an integer result that
// leaves its type moves to the next wider one, Null gives Null, Empty counts as 0.
PLAT_BASE_EXPORT Variant varAdd(const Variant& a, const Variant& b); // two texts concatenate
PLAT_BASE_EXPORT Variant varSub(const Variant& a, const Variant& b);
PLAT_BASE_EXPORT Variant varMul(const Variant& a, const Variant& b);
PLAT_BASE_EXPORT Variant varDiv(const Variant& a, const Variant& b);  // /
PLAT_BASE_EXPORT Variant varIdiv(const Variant& a, const Variant& b); // integer division
PLAT_BASE_EXPORT Variant varMod(const Variant& a, const Variant& b);
PLAT_BASE_EXPORT Variant varPow(const Variant& a, const Variant& b);
PLAT_BASE_EXPORT Variant varCat(const Variant& a, const Variant& b); // &
PLAT_BASE_EXPORT Variant varNeg(const Variant& a);

// Texts of numbers as automation writes them (up to 15 significant digits for a double, 7 for a
// single; the locale's decimal separator).
PLAT_BASE_EXPORT QString doubleText(double v);
PLAT_BASE_EXPORT QString singleText(float v);

// Rounding to a whole number, halves to even.
PLAT_BASE_EXPORT double roundHalfEven(double v) noexcept;

} // namespace plat
