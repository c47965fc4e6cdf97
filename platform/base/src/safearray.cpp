/*
 * Implements SafeArray, an array of Variants with one or more dimensions, each given as a lower
 * bound and a count. All elements sit in one flat vector, with the first index varying fastest.
 * Elements start at the element type's initial value, and writes through set and setStored are
 * converted to the element type. redim either rebuilds the array as one dimension or, with
 * preserve, grows or shrinks only the last dimension.
 */
#include <plat/base/error.h>
#include <plat/base/variant.h>

namespace plat {
namespace {

// A new element: Empty in a Variant array, Nothing in an Object array, else the type's zero value.
Variant initialElement(VarType type) {
    if (type == VarType::Variant) return Variant();
    if (type == VarType::Object) return Variant::nothing();
    return Variant().changeType(type);
}

} // namespace

SafeArray::SafeArray(VarType elementType, int32_t lower, int32_t upper)
    : SafeArray(elementType, std::vector<Bound>{Bound{lower, upper - lower + 1}}) {}

SafeArray::SafeArray(VarType elementType, std::vector<Bound> bounds)
    : elementType_(elementType), bounds_(std::move(bounds)) {
    // An array with no dimensions has zero elements, not one.
    size_t total = bounds_.empty() ? 0 : 1;
    for (const Bound& b : bounds_) {
        if (b.count < 0) raise(err::SubscriptOutOfRange);
        total *= size_t(b.count);
    }
    const Variant init = initialElement(elementType_);
    data_.assign(total, init);
}

SafeArray SafeArray::ofValues(std::vector<Variant> values, int32_t lower) {
    SafeArray a;
    // The values are stored as given, without conversion to the element type.
    a.bounds_ = {Bound{lower, int32_t(values.size())}};
    a.data_ = std::move(values);
    return a;
}

int32_t SafeArray::lbound(int32_t dim) const {
    if (dim < 1 || dim > dims()) raise(err::SubscriptOutOfRange);
    return bounds_[size_t(dim - 1)].lower;
}

int32_t SafeArray::ubound(int32_t dim) const {
    if (dim < 1 || dim > dims()) raise(err::SubscriptOutOfRange);
    const Bound& b = bounds_[size_t(dim - 1)];
    return b.lower + b.count - 1;
}

size_t SafeArray::offset(std::initializer_list<int32_t> index) const {
    if (index.size() != bounds_.size()) raise(err::SubscriptOutOfRange);
    size_t off = 0, stride = 1;
    size_t d = 0;
    for (int32_t i : index) {
        const Bound& b = bounds_[d++];
        const int64_t k = int64_t(i) - b.lower;
        if (k < 0 || k >= b.count) raise(err::SubscriptOutOfRange);
        // Example: bounds {1, 3} and {0, 2} with index (2, 1): the first index adds 1 and the
        // stride becomes 3, the second adds 1 x 3, so the offset is 4.
        off += size_t(k) * stride;
        stride *= size_t(b.count);
    }
    return off;
}

const Variant& SafeArray::at(std::initializer_list<int32_t> index) const { return data_[offset(index)]; }

void SafeArray::set(std::initializer_list<int32_t> index, const Variant& value) {
    Variant& slot = data_[offset(index)];
    // changeType runs before the assignment, so a value it rejects, such as non-numeric text for a
    // Long array, raises and leaves the slot unchanged.
    slot = elementType_ == VarType::Variant ? value : value.changeType(elementType_);
}

void SafeArray::setStored(size_t position, const Variant& value) {
    if (position >= data_.size()) raise(err::SubscriptOutOfRange);
    data_[position] = elementType_ == VarType::Variant ? value : value.changeType(elementType_);
}

void SafeArray::redim(int32_t lower, int32_t upper, bool preserve) {
    const int32_t count = upper - lower + 1;
    if (count < 0) raise(err::SubscriptOutOfRange);
    const Variant init = initialElement(elementType_);
    if (!preserve || bounds_.empty()) {
        bounds_.assign(1, Bound{lower, count});
        data_.assign(size_t(count), init);
        return;
    }
    // Only the last dimension changes; with the first index fastest, the kept elements stay in place.
    Bound& last = bounds_.back();
    // preserve keeps the last dimension's lower bound; a different lower bound raises.
    if (lower != last.lower) raise(err::SubscriptOutOfRange);
    size_t inner = 1;
    for (size_t d = 0; d + 1 < bounds_.size(); ++d) inner *= size_t(bounds_[d].count);
    last = Bound{lower, count};
    // Example: 3x2 redimmed to 3x4 gives inner = 3; the vector grows from 6 to 12 elements, and
    // the first 6 keep their positions.
    data_.resize(inner * size_t(count), init);
}

} // namespace plat
