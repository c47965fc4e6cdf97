#pragma once
// Every test works on one clsFADA through the interface other components bind to.
#include "../src/clsFADA.h"

#include <gtest/gtest.h>
#include <memory>

class Fada : public ::testing::Test {
protected:
    std::shared_ptr<Tamblin::clsFADA> object = std::make_shared<Tamblin::clsFADA>();
    Tamblin::_clsFADA& fada = *object;
};

// Readable output of texts in failed expectations.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
