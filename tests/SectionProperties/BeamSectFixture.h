// A fresh beam-section object per test, with the module's error reports recorded in place
// of the default handler's output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BeamSect.h"

namespace beamsecttest {

struct Report {
    std::string name;
    int32_t code;
    std::string detail;
};

class BeamSectFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        active() = &reports;
        saved = vsy_ErrorHook;
        vsy_ErrorHook = record;
        p = vis_BeamSectBegin();
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override {
        vis_BeamSectEnd(p);
        vsy_ErrorHook = saved;
        active() = nullptr;
    }

    BeamSect* p = nullptr;
    std::vector<Report> reports;

  private:
    static std::vector<Report>*& active() {
        static std::vector<Report>* list = nullptr;
        return list;
    }
    static void record(const char* name, int32_t code, const char* detail) {
        if (active() != nullptr)
            active()->push_back({name ? name : "", code, detail ? detail : ""});
    }

    vsy_ErrorHandler saved = nullptr;
};

}  // namespace beamsecttest
