// A fresh beam-section object per test, with the module's error reports recorded in place
// of the default handler's output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BeamSect.h"

namespace beamsecttest {

using Loop = std::vector<std::pair<double, double>>;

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

    // Defines a polygon section from loops (the first the outline, the others holes, unless
    // `flags` gives the loops' flags), its points numbered 1, 2, ... in loop order.
    void definePolygon(const std::vector<Loop>& loops, const std::vector<int32_t>& flags = {}) {
        vis_BeamSectDef(p, BEAMSECT_POLYGON);
        int32_t id = 0;
        for (size_t l = 0; l < loops.size(); ++l) {
            std::vector<int32_t> ids;
            for (const auto& [u, v] : loops[l]) {
                const double uv[2] = {u, v};
                vis_BeamSectSetPointdv(p, ++id, uv);
                ids.push_back(id);
            }
            const int32_t flag = l < flags.size() ? flags[l] : (l == 0 ? 1 : 0);
            vis_BeamSectSetLoop(p, static_cast<int32_t>(l) + 1, flag,
                                static_cast<int32_t>(ids.size()), ids.data());
        }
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
