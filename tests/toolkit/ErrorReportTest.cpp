/*
 * Pins down the exact text of the toolkit's error reports and the way an error code is kept on an
 * object. Reports go to stdout, so the tests capture that stream and compare it whole, blanks and
 * line breaks included. The object's code is read separately, and reading it resets it.
 */
#include <gtest/gtest.h>

#include <string>

#include "dulcet/error.h"

namespace {

std::string reportOf(const char* name, int32_t code, const char* detail) {
    testing::internal::CaptureStdout();
    vsy_ErrorReport(name, code, detail);
    return testing::internal::GetCapturedStdout();
}

TEST(ErrorReport, PrintsBlankLineNameTableLineAndDetail) {
    EXPECT_EQ(reportOf("vis_BeamSectDef", 2, "type= 26"),
              "\nvis_BeamSectDef: ierr= 2\nSYS_ERROR_ENUM        Argument is not a valid option\n"
              "type= 26\n");
}

TEST(ErrorReport, CodesOutsideTheTablePrintNoTableLine) {
    struct Row {
        int32_t code;
        const char* expected;
    };
    // Code 0 does have a table line, as the next test shows, but a report for it prints none. 14
    // is the first code past the table.
    const Row rows[] = {
        {0, "\nf: ierr= 0\n"},
        {14, "\nf: ierr= 14\n"},
        {-3, "\nf: ierr= -3\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(reportOf("f", row.code, ""), row.expected);
    }
}

TEST(ErrorReport, EveryTableLineHasItsCodeName) {
    const char* names[] = {"NONE",     "VALUE",    "ENUM",      "OBJECTTYPE", "MEMORY",
                           "NULLOBJECT", "FILE",   "COMPUTE",   "OPERATION",  "OVERFLOW",
                           "UNDERFLOW",  "UNKNOWN", "FORMAT",   "SEVERE"};
    for (int32_t code = 0; code <= 13; ++code) {
        SCOPED_TRACE(code);
        const std::string line = vsy_ErrorMessageLine(code);
        const std::string name = std::string("SYS_ERROR_") + names[code];
        // rfind with position 0 can only match at the start, so this is a prefix test. For ENUM
        // the name has 14 characters and 8 blanks follow.
        ASSERT_EQ(line.rfind(name, 0), 0u);
        // Names are padded with blanks to a common width of 22 characters.
        EXPECT_EQ(line.find_first_not_of(' ', name.size()), 22u);
    }
    EXPECT_EQ(vsy_ErrorMessageLine(14), nullptr);
}

TEST(ErrorReport, ReportCodeHasNoDetailLine) {
    testing::internal::CaptureStdout();
    vsy_ErrorReportCode("vis_BeamSectProps", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nvis_BeamSectProps: ierr= 7\nSYS_ERROR_COMPUTE     A compute error has occurred\n");
}

TEST(ErrorReport, ObjectErrorReadsAndClears) {
    dulcet::ToolkitObject object;
    testing::internal::CaptureStdout();
    // fail prints a report and also stores the code on the object, so the output is captured only
    // to keep it out of the test log.
    dulcet::fail(object, "f", dulcet::SYS_ERROR_MEMORY, "");
    (void)testing::internal::GetCapturedStdout();
    EXPECT_EQ(vis_ObjectError(&object), 4);
    EXPECT_EQ(vis_ObjectError(&object), 0);
    // A null object reads as no error.
    EXPECT_EQ(vis_ObjectError(static_cast<dulcet::ToolkitObject*>(nullptr)), 0);
}

}  // namespace
