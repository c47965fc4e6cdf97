/*
 * Gives test code the class IDs and early-bound C++ interfaces of the sample library's Calc and
 * Counter classes; the implementing classes expose the same members by name as well.
 */
#pragma once
// A test-only component: the C++ interfaces and class IDs of its two classes.
#include <plat/base/dispatch.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

inline constexpr plat::com::Guid CLSID_SampleCalc{"{3F1B7A52-9C4E-4D2B-8E61-0A5C7D9B2E14}"};
inline constexpr plat::com::Guid CLSID_SampleCounter{"{A7D2E9C1-5B3F-4E8A-9D07-6C1B4F2A8E35}"};

class ISampleCalc {
public:
    virtual ~ISampleCalc() = default;
    virtual int32_t Add(int32_t a, int32_t b) = 0;
    virtual void Swap(int32_t& x, int32_t& y) = 0;
    virtual QString Caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual QString PlugNameVersion() = 0;
};

class ISampleCounter {
public:
    virtual ~ISampleCounter() = default;
    virtual int32_t Next() = 0;
};
