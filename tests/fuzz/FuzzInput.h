// The byte reader of the fuzz targets. An input is read front to back; bytes past its end
// read as 0, so that every input, however short, makes one complete run.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    // Four bytes, least significant first, as a signed integer.
    int32_t int32() { return as<int32_t>(); }

    // Eight bytes, least significant first, as the bits of a double.
    double bits() { return as<double>(); }

    // Value b of a table of special values: signed zeros and ones, `large` and its
    // inverse, the extremes of double and single precision, NaN and the infinities.
    static double special(uint8_t b, double large) {
        const double values[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            large,
            1.0 / large,
            1e-300,
            1e300,
            1e-20,
            1e20,
            1e39,  // beyond single precision
            1e-40,
            DBL_MAX,
            std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
        };
        return values[b % (sizeof values / sizeof values[0])];
    }

  private:
    template <class T>
    T as() {
        uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<uint64_t>(byte()) << (8 * i);
        T v;
        std::memcpy(&v, &bits, sizeof v);  // little-endian machines only
        return v;
    }

    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
